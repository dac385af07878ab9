#pragma once

#include <QLoggingCategory>

// Log of the export code: the transcoder runner's steps and failures.
Q_DECLARE_LOGGING_CATEGORY(lcExport)
