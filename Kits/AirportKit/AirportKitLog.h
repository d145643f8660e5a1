#pragma once
// The airport kit's diagnostics category: MyLog(lcAirportKit, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcAirportKit)
