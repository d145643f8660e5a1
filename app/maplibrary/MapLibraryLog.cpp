/*
 * Defines the category that the header declares; its name selects it in Qt's logging rules.
 */
#include "MapLibraryLog.h"

MY_LOGGING_CATEGORY(lcMapLibrary, "ventrel.maplibrary")
