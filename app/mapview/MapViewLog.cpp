/*
 * Defines the logging category that the map view's sources share.
 */
#include "MapViewLog.h"

MY_LOGGING_CATEGORY(lcMapView, "ventrel.mapview")
