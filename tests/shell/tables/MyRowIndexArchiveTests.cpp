/*
 * Checks the archive of selected table rows in both directions, from rows to the fields of an
 * index set and from such an archive back to rows. A registry built for each call ties a small
 * struct of the test to the archived class name, so the tests can read single fields of an archive
 * or write them by hand, malformed ones included. Reading gives either a sorted list of rows or
 * nullopt, and the tests keep an empty list apart from a refusal.
 */
#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"
#include "MyRowIndexArchive.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An archive of the platform's index set written field by field, as another program could write it.
struct RawIndexSet {
    std::function<void(MyKeyedArchiver&)> fields;
};

// The encoder hands the archiver to the caller's function, and the decoder is empty because this
// registry is used for writing alone. Another className gives a well-formed archive of a different
// class.
QByteArray rawArchive(std::function<void(MyKeyedArchiver&)> fields, const QString& className = QStringLiteral("NSIndexSet"))
{
    MyKeyedArchiveRegistry registry;
    registry.add<RawIndexSet>(
        className, {QStringLiteral("NSObject")},
        [](const RawIndexSet& set, MyKeyedArchiver& archiver) { set.fields(archiver); },
        [](RawIndexSet&, MyKeyedUnarchiver&) {});
    const RawIndexSet set {std::move(fields)};
    return MyKeyedArchiver::archivedData(&set, registry);
}

// The fields of an archived index set, read back by key.
struct ReadIndexSet {
    // -1 stays where a key is missing, so a test can tell an absent location or length from a
    // written 0.
    int64_t count = -1;
    int64_t location = -1;
    int64_t length = -1;
    QByteArray data;
};

ReadIndexSet readFields(const QByteArray& archive)
{
    MyKeyedArchiveRegistry registry;
    registry.add<ReadIndexSet>(
        QStringLiteral("NSIndexSet"), {QStringLiteral("NSObject")}, [](const ReadIndexSet&, MyKeyedArchiver&) {},
        [](ReadIndexSet& set, MyKeyedUnarchiver& unarchiver) {
            set.count = unarchiver.decodeInt64("NSRangeCount");
            if (unarchiver.containsValue("NSLocation"))
                set.location = unarchiver.decodeInt64("NSLocation");
            if (unarchiver.containsValue("NSLength"))
                set.length = unarchiver.decodeInt64("NSLength");
            set.data = unarchiver.decodeData("NSRangeData");
        });
    const std::shared_ptr<ReadIndexSet> set = MyKeyedUnarchiver::unarchiveObject<ReadIndexSet>(archive, registry);
    // An archive that gives no object yields the defaults, whose count of -1 fails the
    // expectations without a null pointer being followed.
    return set ? *set : ReadIndexSet();
}

} // namespace

TEST(MyRowIndexArchive, WritesTheRangesOfTheIndexSet)
{
    const ReadIndexSet none = readFields(MyArchivedRowIndexes({}));
    EXPECT_EQ(none.count, 0);
    // isNull is stricter than isEmpty: a byte array that is present but has no bytes would fail
    // here.
    EXPECT_TRUE(none.data.isNull());

    // One range: location and length.
    const ReadIndexSet one = readFields(MyArchivedRowIndexes({3, 2, 4, 3}));
    // The input is unsorted and holds 3 twice; it becomes the run 2 to 4, hence location 2 and
    // length 3.
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.location, 2);
    EXPECT_EQ(one.length, 3);

    // Several: (0, 1), (2, 1), (300, 2) as base-128 numbers, low bits first: 300 = 0b10'0101100 -> AC 02.
    const ReadIndexSet several = readFields(MyArchivedRowIndexes({301, 0, 2, 300}));
    EXPECT_EQ(several.count, 3);
    // With more than one range the location key is absent, and the pairs stand in the data alone.
    EXPECT_EQ(several.location, -1);
    EXPECT_EQ(several.data, QByteArray::fromHex("00010201ac0202"));
}

TEST(MyRowIndexArchive, ReadsBackTheRowsOfTheTable)
{
    // Rows come back in ascending order, whatever their order was before. This line goes through
    // the packed pairs, the next one through a single location and length.
    EXPECT_EQ(MyUnarchivedRowIndexes(MyArchivedRowIndexes({4, 0, 2}), 5), QList<int>({0, 2, 4}));
    EXPECT_EQ(MyUnarchivedRowIndexes(MyArchivedRowIndexes({1, 2, 3}), 5), QList<int>({1, 2, 3}));
    EXPECT_EQ(MyUnarchivedRowIndexes(MyArchivedRowIndexes({}), 5), QList<int>());
    // Rows that the receiving table does not have are left out.
    EXPECT_EQ(MyUnarchivedRowIndexes(MyArchivedRowIndexes({1, 7, 8}), 3), QList<int>({1}));
    // A table without rows gives an empty list, not the nullopt of a refused archive.
    EXPECT_EQ(MyUnarchivedRowIndexes(MyArchivedRowIndexes({0, 1}), 0), QList<int>());
}

// The closing case is accepted although its length is 2^63 - 1: location 1 plus that length does
// not fit a signed 64-bit number, so the range has to be cut to the table without relying on that
// sum.
TEST(MyRowIndexArchive, RefusesWhatIsNoIndexSet)
{
    const auto int64 = [](const char* key, int64_t value) {
        // The key is captured as a pointer, which holds because the callers pass string literals.
        return [key, value](MyKeyedArchiver& archiver) { archiver.encodeInt64(value, key); };
    };
    const auto fields = [](std::vector<std::function<void(MyKeyedArchiver&)>> list) {
        // The list is copied into the closure, which runs after this call has returned.
        return [list](MyKeyedArchiver& archiver) {
            for (const auto& field : list)
                field(archiver);
        };
    };
    const auto rangeData = [](const char* hex) {
        return [hex](MyKeyedArchiver& archiver) {
            archiver.encodeData(QByteArray::fromHex(hex), "NSRangeData", MyKeyedArchiver::Form::Mutable);
        };
    };
    struct Case {
        const char* what;
        QByteArray archive;
    };
    // The archives are read for a table of 3 rows. The number cut short ends in two bytes that
    // each announce a further one; the long number has ten groups of 7 bits, 70 in all; the last
    // case has four ranges, one more than there are rows.
    const Case cases[] = {
        {"not an archive", QByteArray("MyPrivateTableViewDataType")},
        {"empty", QByteArray()},
        {"another class", rawArchive(int64("NSRangeCount", 0), QStringLiteral("NSArray2"))},
        {"negative count", rawArchive(int64("NSRangeCount", -1))},
        {"huge count", rawArchive(fields({int64("NSRangeCount", int64_t(1) << 40), rangeData("0001")}))},
        {"negative location", rawArchive(fields({int64("NSRangeCount", 1), int64("NSLocation", -2), int64("NSLength", 1)}))},
        {"ranges missing", rawArchive(fields({int64("NSRangeCount", 3), rangeData("00010201")}))},
        {"number cut short", rawArchive(fields({int64("NSRangeCount", 2), rangeData("0001028080")}))},
        {"number over 64 bits", rawArchive(fields({int64("NSRangeCount", 2), rangeData("00ffffffffffffffffff7f01")}))},
        {"more ranges than rows", rawArchive(fields({int64("NSRangeCount", 4), rangeData("0001000100010001")}))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUnarchivedRowIndexes(c.archive, 3), std::nullopt) << c.what;

    // A huge length stays within the table; ranges that overlap are read as one.
    EXPECT_EQ(MyUnarchivedRowIndexes(rawArchive(fields({int64("NSRangeCount", 2), rangeData("01ffffffffffffffff7f0002")})), 3),
              QList<int>({0, 1, 2}));
}
