/*
 * Defines the logging category that the log forms' diagnostics go to.
 */
#include "LogFormsLog.h"

MY_LOGGING_CATEGORY(lcLogForms, "ventrel.logforms")
