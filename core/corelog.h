#pragma once

#include <QLoggingCategory>

// Debug log of the foundation code (settings file, language table, readers).
Q_DECLARE_LOGGING_CATEGORY(lcCore)
