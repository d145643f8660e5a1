#pragma once
// Row numbers as a keyed archive of the original platform's index set ("NSIndexSet": "NSRangeCount", then
// "NSLocation" and "NSLength" for one range, or "NSRangeData" with each range's location and length as
// little-endian base-128 numbers for several): the data of a drag of table rows.
#include <QByteArray>
#include <QList>

#include <optional>

// The rows (any order, repeats allowed) as an archived index set.
QByteArray MyArchivedRowIndexes(const QList<int>& rows);
// The rows of an archived index set, ascending, keeping only those below rowCount; nothing when the data is not
// an index set.
std::optional<QList<int>> MyUnarchivedRowIndexes(const QByteArray& data, int rowCount);
