/*
 * Defines the logging category that the header only declares.
 */
#include "AtlasWindowLog.h"

MY_LOGGING_CATEGORY(lcAtlasWindow, "ventrel.atlaswindow")
