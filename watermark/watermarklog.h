#pragma once

#include <QLoggingCategory>

// Debug log of the overlay editor and its overlay objects.
Q_DECLARE_LOGGING_CATEGORY(lcWatermark)
