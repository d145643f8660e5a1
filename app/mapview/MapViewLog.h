#pragma once
// The map view's diagnostics category: MyLog(lcMapView, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcMapView)
