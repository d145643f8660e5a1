#pragma once
// The support kit's diagnostics category: MyLog(lcCocoaKit, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcCocoaKit)
