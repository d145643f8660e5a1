/*
 * Defines the one category object behind the diagnostics of this kit's functions.
 */
#include "CocoaKitLog.h"

MY_LOGGING_CATEGORY(lcCocoaKit, "ventrel.cocoakit")
