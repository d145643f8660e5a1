/*
 * Checks the binary property list writer byte by byte and the reader with good, damaged and
 * hostile files. A test adds leaves to a writer first, hands their references to containers, and
 * passes the top reference to finish, which returns the whole file. Those bytes then go to
 * singleObject, to libplist or to MyBinaryPlist::open, which gives nothing and a reason when it
 * refuses a file. The Ref alias belongs to the writer; the reader has a reference type of its own,
 * and the two must not be mixed.
 */
#include "MyBinaryPlist.h"
#include "MyBinaryPlistWriter.h"
#include "TestArchiveClasses.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstring>

using Ref = MyBinaryPlistWriter::Ref;

namespace {

// The object area of a file whose only object is the top one (one-byte offset table).
QByteArray singleObject(const QByteArray& file)
{
    // Cuts off the 8-byte header, the one-byte offset table and the 32-byte trailer. A file of 43
    // bytes leaves mid(8, 2), the two bytes of a small integer. With a second object the table
    // would be longer and part of it would stay in the result.
    return file.mid(8, file.size() - 8 - 1 - 32);
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(MyBinaryPlistWriter, WritesEachNumberInThePlatformsWidth)
{
    // The name is only printed when a case fails; add puts one object into the given writer and
    // returns its reference.
    struct Case {
        const char* name;
        std::function<Ref(MyBinaryPlistWriter&)> add;
        const char* bytes;
    };
    // The values sit on both sides of each change of width: 255 still takes one byte and 256 takes
    // two, while 2^32 - 1 is the last to take four. Negative numbers take eight bytes however
    // small they are. Fifteen characters no longer fit in the low half of the marker byte, so 5f
    // is followed by the count as an integer object, 100f.
    const Case cases[] = {
        {"0", [](auto& w) { return w.addInteger(0); }, "1000"},
        {"255", [](auto& w) { return w.addInteger(255); }, "10ff"},
        {"256", [](auto& w) { return w.addInteger(256); }, "110100"},
        {"65536", [](auto& w) { return w.addInteger(65536); }, "1200010000"},
        {"2^32 - 1", [](auto& w) { return w.addInteger(4294967295LL); }, "12ffffffff"},
        {"2^32", [](auto& w) { return w.addInteger(4294967296LL); }, "130000000100000000"},
        {"-1", [](auto& w) { return w.addInteger(-1); }, "13ffffffffffffffff"},
        {"INT64_MIN", [](auto& w) { return w.addInteger(INT64_MIN); }, "138000000000000000"},
        {"double 0.5", [](auto& w) { return w.addDouble(0.5); }, "233fe0000000000000"},
        {"float 0.1", [](auto& w) { return w.addFloat(0.1f); }, "223dcccccd"},
        {"ASCII", [](auto& w) { return w.addString(QStringLiteral("LFPN")); }, "544c46504e"},
        {"UTF-16", [](auto& w) { return w.addString(QStringLiteral("é€")); }, "6200e920ac"},
        {"long ASCII", [](auto& w) { return w.addString(QString(15, u'a')); },
         "5f100f616161616161616161616161616161"},
        {"data", [](auto& w) { return w.addData(hex("00ff")); }, "4200ff"},
        {"UID 7", [](auto& w) { return w.addUid(7); }, "8007"},
        {"UID 300", [](auto& w) { return w.addUid(300); }, "81012c"},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case keeps the object alone in its file, as singleObject
        // requires.
        MyBinaryPlistWriter writer;
        const QByteArray file = writer.finish(c.add(writer));
        EXPECT_EQ(singleObject(file).toHex(), hex(c.bytes).toHex()) << c.name;
        // The last eight bytes of the trailer say where the offset table starts, which is right
        // after the header and the object. For a two-byte object that is 8 + 2 = 10, padded to
        // sixteen hex digits ending in 0a.
        EXPECT_EQ(file.right(32).toHex(), hex("000000000000010100000000000000010000000000000000").toHex() +
                                              QByteArray::number(8 + singleObject(file).size(), 16)
                                                  .rightJustified(16, '0'))
            << c.name;
    }
}

TEST(MyBinaryPlistWriter, StoresEqualLeavesOnceAndContainersEachTime)
{
    MyBinaryPlistWriter writer;
    const Ref a = writer.addString(QStringLiteral("same"));
    EXPECT_EQ(writer.addString(QStringLiteral("same")), a);
    EXPECT_EQ(writer.addInteger(5), writer.addInteger(5));
    EXPECT_EQ(writer.addUid(9), writer.addUid(9));
    // Equal in value but not in width: merging them would turn an eight-byte number into a
    // four-byte one, or the reverse.
    EXPECT_NE(writer.addDouble(1.0), writer.addFloat(1.0f));
    // The same contents give a new array each time, so two separate but equal collections stay
    // separate in the file.
    const Ref first = writer.addArray(std::vector<Ref> {a});
    EXPECT_NE(writer.addArray(std::vector<Ref> {a}), first);
}

// libplist, an independent reader, understands every kind of object the writer makes.
TEST(MyBinaryPlistWriter, IsReadableByLibplist)
{
    MyBinaryPlistWriter writer;
    std::vector<Ref> many;
    // The numbers must all differ, because equal integers are stored once and would not push the
    // object count past 255.
    for (int i = 0; i < 300; ++i) // more than 255 objects: two-byte references
        many.push_back(writer.addInteger(i * 1000));
    // Keys and values are paired by index. The accented key also makes libplist look up a name
    // that was stored as UTF-16.
    const Ref keys[] = {writer.addString(QStringLiteral("négatif")), writer.addString(QStringLiteral("many")),
                        writer.addString(QStringLiteral("float")), writer.addString(QStringLiteral("uid")),
                        writer.addString(QStringLiteral("data"))};
    const Ref values[] = {writer.addInteger(-2), writer.addArray(many), writer.addFloat(0.25f), writer.addUid(42),
                          writer.addData(QByteArray("\x01\x02", 2))};
    const QByteArray file = writer.finish(writer.addDictionary(keys, values));

    plist_t root = nullptr;
    plist_from_bin(file.constData(), uint32_t(file.size()), &root);
    ASSERT_NE(root, nullptr);
    uint64_t integer = 0;
    plist_get_uint_val(plist_dict_get_item(root, "négatif"), &integer);
    // The value arrives as unsigned, 2^64 - 2; the cast brings back the sign.
    EXPECT_EQ(int64_t(integer), -2);
    plist_t array = plist_dict_get_item(root, "many");
    ASSERT_EQ(plist_array_get_size(array), 300u);
    plist_get_uint_val(plist_array_get_item(array, 299), &integer);
    EXPECT_EQ(integer, 299000u);
    double real = 0;
    plist_get_real_val(plist_dict_get_item(root, "float"), &real);
    EXPECT_EQ(real, 0.25);
    plist_get_uid_val(plist_dict_get_item(root, "uid"), &integer);
    EXPECT_EQ(integer, 42u);
    uint64_t length = 0;
    // The pointer leads into the tree, so the bytes are compared before the tree is freed.
    const char* data = plist_get_data_ptr(plist_dict_get_item(root, "data"), &length);
    EXPECT_EQ(QByteArray(data, qsizetype(length)), QByteArray("\x01\x02", 2));
    // The items fetched above belong to the root and go with it; freeing one of them separately
    // would free it twice.
    plist_free(root);
}

TEST(MyBinaryPlist, ReadsWhatTheWriterWrote)
{
    MyBinaryPlistWriter writer;
    const Ref keys[] = {writer.addString(QStringLiteral("text")), writer.addString(QStringLiteral("list"))};
    // 70000 is above 65535, so the UID needs more than two bytes.
    const Ref list[] = {writer.addInteger(-7), writer.addDouble(-0.0), writer.addFloat(1.5f), writer.addUid(70000)};
    const Ref values[] = {writer.addString(QStringLiteral("Étampes")), writer.addArray(list)};
    const std::optional<MyBinaryPlist> plist = MyBinaryPlist::open(writer.finish(writer.addDictionary(keys, values)));
    ASSERT_TRUE(plist);
    const MyBinaryPlist::Ref top = plist->topObject();
    ASSERT_EQ(plist->kind(top), MyBinaryPlist::Kind::Dictionary);
    EXPECT_EQ(plist->string(*plist->value(top, "text")), QStringLiteral("Étampes"));
    EXPECT_FALSE(plist->value(top, "missing"));
    const MyBinaryPlist::Ref array = *plist->value(top, "list");
    ASSERT_EQ(plist->count(array), 4u);
    EXPECT_EQ(plist->integer(plist->element(array, 0)), -7);
    // -0.0 == 0 holds for either zero, so only the sign bit shows that the sign survived.
    const double negativeZero = plist->real(plist->element(array, 1));
    EXPECT_TRUE(negativeZero == 0 && std::signbit(negativeZero));
    EXPECT_EQ(plist->real(plist->element(array, 2)), 1.5);
    EXPECT_EQ(plist->uid(plist->element(array, 3)), 70000u);
}

// Each hostile file is refused by the check itself, before anything is read from it.
TEST(MyBinaryPlist, RefusesMalformedAndHostileFiles)
{
    // The reason is a fragment looked for in the full message, which ties each file to the check
    // meant to refuse it.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const QByteArray valid = testArchiveFixture(QStringLiteral("cycles.archive"));
    QByteArray badVersion = valid;
    // Byte 7 is the last character of the header, which becomes bplist01.
    badVersion[7] = '1';
    QByteArray badOffsetSize = valid;
    // The trailer starts at size - 32, so this is its byte 6, the width of an entry in the offset
    // table.
    badOffsetSize[valid.size() - 26] = 9;
    QByteArray topOutOfRange = valid;
    // Byte 23 of the trailer is the lowest byte of the top object's index, so the index becomes at
    // least 255.
    topOutOfRange[valid.size() - 9] = char(0xFF);
    const Case cases[] = {
        {"empty", QByteArray(), "not a binary property list"},
        {"other version", badVersion, "not a binary property list"},
        {"too short", QByteArray("bplist00") + QByteArray(20, '\0'), "too short"},
        {"offset size 9", badOffsetSize, "offset or reference size"},
        {"top object out of range", topOutOfRange, "top object out of range"},
        {"nested 100 deep", testArchiveFixture(QStringLiteral("deep-nesting.bplist")), "nest too deep"},
        {"2^62 elements", testArchiveFixture(QStringLiteral("huge-count.bplist")), "runs past the object area"},
        {"holds itself", testArchiveFixture(QStringLiteral("self-reference.bplist")), "refers to itself"},
        {"15^10 nodes in a tree", testArchiveFixture(QStringLiteral("exponential.bplist")), "expand far beyond"},
        {"count beyond the table", testArchiveFixture(QStringLiteral("count-beyond-table.bplist")), "object count"},
        {"table beyond the file", testArchiveFixture(QStringLiteral("table-beyond-file.bplist")), "offset table"},
    };
    for (const Case& c : cases) {
        QString reason;
        EXPECT_FALSE(MyBinaryPlist::open(c.bytes, &reason)) << c.name;
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.name << ": " << qPrintable(reason);
    }
    EXPECT_FALSE(MyBinaryPlist::open(QByteArray(MyBinaryPlist::maximumSize + 1, 'b')));
    // Pins how small the fixture is: 15^10 is over 576 billion nodes, so neither the file's size
    // nor its object count hints at the cost of walking it as a tree.
    EXPECT_EQ(testArchiveFixture(QStringLiteral("exponential.bplist")).size(), 236);
}

TEST(MyBinaryPlist, AcceptsNestingUpToTheLimit)
{
    // Wraps a string in depth arrays and returns the outermost: a depth of 2 gives [["bottom"]].
    // The string itself is not counted, as the first check below shows by passing with
    // maximumDepth arrays.
    auto chain = [](MyBinaryPlistWriter& writer, int depth) {
        Ref inner = writer.addString(QStringLiteral("bottom"));
        for (int i = 0; i < depth; ++i)
            inner = writer.addArray(std::vector<Ref> {inner});
        return inner;
    };
    MyBinaryPlistWriter deepest;
    EXPECT_TRUE(MyBinaryPlist::open(deepest.finish(chain(deepest, MyBinaryPlist::maximumDepth))));
    MyBinaryPlistWriter tooDeep;
    QString reason;
    EXPECT_FALSE(MyBinaryPlist::open(tooDeep.finish(chain(tooDeep, MyBinaryPlist::maximumDepth + 1)), &reason));
    EXPECT_TRUE(reason.contains(QLatin1String("nest too deep"))) << qPrintable(reason);

    // A chain as deep as allowed, met first through a short path and then through a longer one, is measured
    // from both.
    MyBinaryPlistWriter writer;
    // Under the top array this chain reaches exactly maximumDepth; through the two extra arrays it
    // reaches maximumDepth + 2. A check that skipped containers it had already visited would
    // accept the file.
    const Ref full = chain(writer, MyBinaryPlist::maximumDepth - 1);
    const Ref longer = writer.addArray(std::vector<Ref> {writer.addArray(std::vector<Ref> {full})});
    EXPECT_FALSE(MyBinaryPlist::open(writer.finish(writer.addArray(std::vector<Ref> {full, longer})), &reason));
    EXPECT_TRUE(reason.contains(QLatin1String("nest too deep"))) << qPrintable(reason);
}

TEST(MyBinaryPlist, AcceptsSharedContainersUntilTheyExpandFarBeyondTheFile)
{
    // Each array holds the one before it twice, so the tree doubles per level while the file gains
    // one object. A depth of 4 makes 5 objects and 31 nodes; a depth of 20 makes 21 objects and
    // 2^21 - 1 = 2097151 nodes.
    auto doubling = [](int depth) {
        MyBinaryPlistWriter writer;
        Ref inner = writer.addString(QStringLiteral("bottom"));
        for (int i = 0; i < depth; ++i) {
            const Ref twice[] = {inner, inner};
            inner = writer.addArray(twice);
        }
        return writer.finish(inner);
    };
    EXPECT_TRUE(MyBinaryPlist::open(doubling(4)));
    QString reason;
    EXPECT_FALSE(MyBinaryPlist::open(doubling(20), &reason)); // two million nodes from a few hundred bytes
    EXPECT_TRUE(reason.contains(QLatin1String("expand far beyond"))) << qPrintable(reason);
}

// Whatever byte of a valid file is damaged, reading either succeeds or is refused: never a crash or a hang.
TEST(MyBinaryPlist, SurvivesEveryTruncationAndDamagedByte)
{
    const QByteArray valid = testArchiveFixture(QStringLiteral("cycles.archive"));
    ASSERT_FALSE(valid.isEmpty());
    // Stops one byte short of the full length, since the whole file is valid. The trailer is found
    // from the end, so a cut file offers other bytes in its place.
    for (qsizetype length = 0; length < valid.size(); ++length)
        EXPECT_FALSE(MyBinaryPlist::open(valid.left(length))) << length;
    int refused = 0;
    for (qsizetype i = 8; i < valid.size(); ++i) {
        // Flips all bits, the highest or the lowest. The lowest bit alone turns an integer marker
        // 10 into 11, which doubles the bytes the number claims.
        for (const char mask : {char(0xFF), char(0x80), char(0x01)}) {
            QByteArray damaged = valid;
            damaged[i] = char(damaged[i] ^ mask);
            if (!MyBinaryPlist::open(damaged))
                ++refused;
        }
    }
    // An exact count would say little, because a changed letter inside a string still leaves a
    // well-formed file.
    EXPECT_GT(refused, 0);
}
