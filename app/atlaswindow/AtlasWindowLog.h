#pragma once
// The atlas window's diagnostics category: MyLog(lcAtlasWindow, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcAtlasWindow)
