#pragma once
// The atlas kit's diagnostics category: MyLog(lcAtlasKit, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcAtlasKit)
