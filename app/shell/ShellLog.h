#pragma once
// The application shell's diagnostics category: MyLog(lcShell, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcShell)
