#pragma once

#include <QLoggingCategory>

// Log of the export code: the transcoder runner's steps and failures.
Q_DECLARE_LOGGING_CATEGORY(lcExport)

// Log of the share wizard and the YouTube uploader. It never carries the
// access token or the client secret.
Q_DECLARE_LOGGING_CATEGORY(lcShare)
