/*
 * Defines the logging category that the atlas kit's messages share.
 */
#include "AtlasKitLog.h"

MY_LOGGING_CATEGORY(lcAtlasKit, "ventrel.atlaskit")
