/*
 * Defines both export log categories, with debug messages off by default.
 */
#include "exportlog.h"

Q_LOGGING_CATEGORY(lcExport, "zentrok.export", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShare, "zentrok.export.share", QtInfoMsg)
