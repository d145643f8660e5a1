/*
 * Defines the logging category that the kit's diagnostics are written to.
 */
#include "AirportKitLog.h"

MY_LOGGING_CATEGORY(lcAirportKit, "ventrel.airportkit")
