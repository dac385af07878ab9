/*
 * Holds the single definition of the logging category that corelog.h declares.
 */
#include "corelog.h"

Q_LOGGING_CATEGORY(lcCore, "zentrok.core")
