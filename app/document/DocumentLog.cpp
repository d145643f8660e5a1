/*
 * Defines the document layer's logging category under the name "ventrel.document".
 */
#include "DocumentLog.h"

MY_LOGGING_CATEGORY(lcDocument, "ventrel.document")
