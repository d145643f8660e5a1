#pragma once
// Companion files ("chart.TFW" beside "chart.tif") were found without regard to case on the original's file
// systems; Linux's are case-sensitive.
#include <QString>

// The existing file in the same folder whose name equals the path's last component without regard to case (the
// exact name first); the path itself when there is none.
QString MyFindFileIgnoringCase(const QString& path);
