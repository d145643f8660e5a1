#pragma once
// The map library's diagnostics category: MyLog(lcMapLibrary, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcMapLibrary)
