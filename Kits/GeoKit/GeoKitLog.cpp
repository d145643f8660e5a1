/*
 * Defines the logging category lcGeoKit that the kit's messages are filed under.
 */
#include "GeoKitLog.h"

MY_LOGGING_CATEGORY(lcGeoKit, "ventrel.geokit")
