#pragma once
// The document layer's diagnostics category: MyLog(lcDocument, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcDocument)
