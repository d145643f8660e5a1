#pragma once
// A byte count for messages, in decimal units ("999 bytes", "1.00 KB", "10.0 KB", "1.50 GB"); the unit names
// come from the "CocoaKit" string table.
#include <QString>
#include <cstdint>

QString MyStringFromByteCount(uint64_t count);
