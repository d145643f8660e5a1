#pragma once
// Chart files are read only when they are regular files (or links to one): reading a fifo or a device would block
// the mount worker, or never end.
#include <QString>

bool MyIsRegularFile(const QString& path);
