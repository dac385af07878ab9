#include "exportlog.h"

Q_LOGGING_CATEGORY(lcExport, "zentrok.export", QtInfoMsg)
