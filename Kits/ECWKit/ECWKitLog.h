#pragma once
// The ECW kit's diagnostics category: MyLog(lcECWKit, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcECWKit)
