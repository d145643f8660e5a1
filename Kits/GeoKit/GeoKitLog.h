#pragma once
// The geographic kit's diagnostics category: MyLog(lcGeoKit, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcGeoKit)
