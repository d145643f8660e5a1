/*
 * Turns table row numbers into an archived index set and back. Writing drops negative rows, sorts,
 * removes repeats and joins neighbours into ranges, which the archiver then stores through
 * encode(). Reading rebuilds the ranges through decode() and marks them on a bitmap of the table's
 * rows. Bad counts or numbers do not stop the unarchiver: decode() clears the set's valid flag,
 * and the reader answers such a set with no value.
 */
#include "MyRowIndexArchive.h"

#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct IndexRange {
    uint64_t location = 0;
    uint64_t length = 0;
};

// An index set as its ranges, ascending and apart, as the archive holds them.
struct IndexSet {
    std::vector<IndexRange> ranges;
    bool valid = true;
};

// A drag of more ranges than this is no drag of table rows.
constexpr int64_t maximumRangeCount = 1 << 20;

// Writes seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02. The loop runs at least once, so zero still takes one byte.
void appendNumber(QByteArray& bytes, uint64_t value)
{
    do {
        uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value)
            byte |= 0x80;
        bytes.append(char(byte));
    } while (value);
}

// Moves the position past the bytes it reads, so repeated calls walk through the data. Data that
// ends in the middle of a number gives false.
bool readNumber(const QByteArray& bytes, qsizetype& at, uint64_t& value)
{
    value = 0;
    for (int shift = 0; at < bytes.size(); shift += 7) {
        const uint8_t byte = uint8_t(bytes[at++]);
        // The tenth byte lands at shift 63, where only its lowest bit fits into 64 bits. Higher
        // bits there, or an eleventh byte, mean an overflow and are refused.
        if (shift > 63 || (shift == 63 && (byte & 0x7E)))
            return false;
        value |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

void encode(const IndexSet& set, MyKeyedArchiver& archiver)
{
    archiver.encodeInt64(int64_t(set.ranges.size()), "NSRangeCount");
    // An empty set stores its count alone.
    if (set.ranges.size() == 1) {
        archiver.encodeInt64(int64_t(set.ranges[0].location), "NSLocation");
        archiver.encodeInt64(int64_t(set.ranges[0].length), "NSLength");
    } else if (set.ranges.size() > 1) {
        QByteArray data;
        for (const IndexRange& range : set.ranges) {
            appendNumber(data, range.location);
            appendNumber(data, range.length);
        }
        archiver.encodeData(data, "NSRangeData", MyKeyedArchiver::Form::Mutable);
    }
}

void decode(IndexSet& set, MyKeyedUnarchiver& unarchiver)
{
    const int64_t count = unarchiver.decodeInt64("NSRangeCount");
    if (count < 0 || count > maximumRangeCount) {
        set.valid = false;
        return;
    }
    if (count == 1) {
        const int64_t location = unarchiver.decodeInt64("NSLocation");
        const int64_t length = unarchiver.decodeInt64("NSLength");
        // The numbers are stored signed, so one above the signed maximum would come back negative
        // and is refused here.
        set.valid = location >= 0 && length >= 0;
        if (set.valid)
            set.ranges.push_back({uint64_t(location), uint64_t(length)});
        return;
    }
    // With a count of zero the loop does not run, and the set stays empty but valid.
    const QByteArray data = count > 1 ? unarchiver.decodeData("NSRangeData") : QByteArray();
    qsizetype at = 0;
    for (int64_t i = 0; i < count; ++i) {
        IndexRange range;
        if (!readNumber(data, at, range.location) || !readNumber(data, at, range.length)) {
            set.valid = false;
            return;
        }
        set.ranges.push_back(range);
    }
}

const MyKeyedArchiveRegistry& registry()
{
    static const MyKeyedArchiveRegistry classes = [] {
        MyKeyedArchiveRegistry registry;
        registry.add<IndexSet>(QStringLiteral("NSIndexSet"), {QStringLiteral("NSObject")}, encode, decode);
        return registry;
    }();
    return classes;
}

} // namespace

QByteArray MyArchivedRowIndexes(const QList<int>& rows)
{
    std::vector<int> sorted;
    for (int row : rows)
        if (row >= 0)
            sorted.push_back(row);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    IndexSet set;
    // A row that directly follows the last range lengthens it, which works only because the rows
    // are sorted and unique: 5, 3, 4, 9, 4 becomes 3 with length 3 and 9 with length 1.
    for (int row : sorted) {
        if (!set.ranges.empty() && set.ranges.back().location + set.ranges.back().length == uint64_t(row))
            ++set.ranges.back().length;
        else
            set.ranges.push_back({uint64_t(row), 1});
    }
    return MyKeyedArchiver::archivedData(&set, registry());
}

std::optional<QList<int>> MyUnarchivedRowIndexes(const QByteArray& data, int rowCount)
{
    const std::shared_ptr<IndexSet> set = MyKeyedUnarchiver::unarchiveObject<IndexSet>(data, registry());
    if (!set || !set->valid)
        return std::nullopt;
    const uint64_t count = uint64_t(std::max(rowCount, 0));
    std::vector<bool> dragged(count, false);
    uint64_t rangesInside = 0;
    for (const IndexRange& range : set->ranges) {
        if (range.location >= count)
            continue;
        // Ranges of a set lie apart: no more of them than rows can touch the table.
        if (++rangesInside > count)
            return std::nullopt;
        // The length is capped before the addition so that the sum cannot wrap. With 10 rows, a
        // range at 8 of huge length ends at 18, and the loop stops at 10 after marking rows 8 and
        // 9.
        const uint64_t end = range.location + std::min(range.length, count);
        for (uint64_t row = range.location; row < std::min(end, count); ++row)
            dragged[row] = true;
    }
    QList<int> rows;
    // Reading the bitmap gives ascending rows without repeats, even if the archived ranges
    // overlapped or were out of order.
    for (uint64_t row = 0; row < count; ++row)
        if (dragged[row])
            rows.append(int(row));
    return rows;
}
