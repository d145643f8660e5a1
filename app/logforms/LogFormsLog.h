#pragma once
// The navigation log forms' diagnostics category: MyLog(lcLogForms, "...").
#include "MyLog.h"

Q_DECLARE_LOGGING_CATEGORY(lcLogForms)
