#pragma once
// Files seen through GDAL's "/vsigate/" prefix, whose reads can be held back, so that a test knows a read is in
// progress and chooses what happens meanwhile. "/vsigate/tmp/x.tif" is "/tmp/x.tif".
#include <QString>

namespace gate {

// The path of a file through the gate (installs the handler on first use).
QString path(const QString& realPath);
// From now on, reads wait until open().
void close();
void open();
// Waits until a read is being held back; false after the time limit.
bool waitUntilHeld(int timeoutMs = 5000);

} // namespace gate
