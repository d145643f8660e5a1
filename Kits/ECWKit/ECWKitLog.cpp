/*
 * Defines the logging category that this kit's diagnostics are written to.
 */
#include "ECWKitLog.h"

MY_LOGGING_CATEGORY(lcECWKit, "ventrel.ecwkit")
