#include "watermarklog.h"

// Debug lines (one per overlay frame during an export) only when enabled.
Q_LOGGING_CATEGORY(lcWatermark, "zentrok.watermark", QtInfoMsg)
