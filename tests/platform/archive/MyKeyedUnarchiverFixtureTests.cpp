// Archives made independently of our archiver (tools/make-archive-fixtures, with Python's plistlib).
#include "MyKeyedUnarchiver.h"
#include "TestArchiveClasses.h"

#include <gtest/gtest.h>

namespace {

// Decodes a fixture as a TestNode against the shared registry. An empty or unreadable file is
// recorded as a test failure naming the fixture, and decoding still runs on the empty data, so the
// caller gets a null root as well.
std::shared_ptr<TestNode> read(const QString& fixture, MyKeyedArchiveFailure* failure = nullptr)
{
    const QByteArray data = testArchiveFixture(fixture);
    EXPECT_FALSE(data.isEmpty()) << qPrintable(fixture);
    return MyKeyedUnarchiver::unarchiveObject<TestNode>(data, testArchiveClasses(), failure);
}

} // namespace

TEST(MyKeyedUnarchiver, ResolvesCyclesToTheSameObjects)
{
    MyKeyedArchiveFailure failure;
    const std::shared_ptr<TestNode> root = read(QStringLiteral("cycles.archive"), &failure);
    ASSERT_TRUE(root) << qPrintable(failure.reason);
    EXPECT_EQ(root->name, QStringLiteral("root"));
    // Stops the test on a wrong count, since the next lines index both children.
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0]->name, QStringLiteral("child"));
    EXPECT_EQ(root->children[0]->parent, root.get());
    EXPECT_EQ(root->children[1], root); // the root is its own second child, decoded once
    EXPECT_EQ(root->int64, -1);
    EXPECT_EQ(root->int32, -7);
    EXPECT_EQ(root->real, -0.25);
    EXPECT_EQ(root->single, 0.1f); // stored as a double by plistlib
    // The length is given because the bytes begin with a zero: without it QByteArray would take
    // the literal for an empty string.
    EXPECT_EQ(root->data, QByteArray("\x00\x01\xfe\xff", 4));
    const QMap<QString, QString> tags {{QStringLiteral("a"), QStringLiteral("1")},
                                       {QStringLiteral("b"), QStringLiteral("2")},
                                       {QStringLiteral("é"), QStringLiteral("ü")}};
    EXPECT_EQ(root->tags, tags);
    // The root sits in its own children, a cycle of shared pointers that would keep the graph
    // alive after the test.
    releaseGraph(root);
}

TEST(MyKeyedUnarchiver, ReadsTheImmutableFormsAndSubclassesThroughTheirBase)
{
    MyKeyedArchiveFailure failure;
    const std::shared_ptr<TestNode> root = read(QStringLiteral("immutable.archive"), &failure);
    ASSERT_TRUE(root) << qPrintable(failure.reason);
    EXPECT_EQ(root->name, QStringLiteral("immutable"));
    EXPECT_TRUE(root->children.empty());
    EXPECT_EQ(root->tags.value(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_EQ(root->data, QByteArray("bytes"));
    // The shape is decoded as a TestShape, so only the cast shows that the class named in the
    // archive decided what was built.
    const auto circle = std::dynamic_pointer_cast<TestCircle>(root->shape);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->radius, 2.5);
}

TEST(MyKeyedUnarchiver, ReadsAnyStoredWidthForAnyNumber)
{
    MyKeyedArchiveFailure failure;
    const std::shared_ptr<TestNode> root = read(QStringLiteral("widths.archive"), &failure);
    ASSERT_TRUE(root) << qPrintable(failure.reason);
    EXPECT_EQ(root->real, 0.5);   // a 4-byte real read as a double
    EXPECT_EQ(root->single, 0.1f); // an 8-byte real read as a float
    // Gathered in child order. 200, 40000 and 4000000000 have the top bit of their width set:
    // taken as signed they would come out as -56, -25536 and -294967296.
    std::vector<int64_t> values;
    for (const auto& child : root->children)
        values.push_back(child->int64);
    // 1, 2, 4 and 8 bytes, -1 in 8 bytes, and a 16-byte integer.
    EXPECT_EQ(values, (std::vector<int64_t> {200, 40000, 4000000000LL, 1LL << 40, -1, 5}));
}

TEST(MyKeyedUnarchiver, ANilRootIsNothingWithoutFailure)
{
    // Filled in beforehand, because a null result alone does not tell a nil root from a refusal:
    // only an untouched failure does.
    MyKeyedArchiveFailure failure {MyKeyedArchiveFailure::Kind::Corrupted, QStringLiteral("untouched")};
    EXPECT_FALSE(read(QStringLiteral("nil-root.archive"), &failure));
    EXPECT_EQ(failure.reason, QStringLiteral("untouched"));
}

// Every archive here is refused with a reason, quickly and without a crash.
TEST(MyKeyedUnarchiver, RefusesWhatItCannotReadStrictly)
{
    using Kind = MyKeyedArchiveFailure::Kind;
    struct Case {
        // The reason is a fragment, looked for anywhere in the text of the failure.
        const char* fixture;
        Kind kind;
        const char* reason;
    };
    const Case cases[] = {
        {"typedstream.archive", Kind::Unrecognized, "not a binary property list"},
        {"keyed-archive.xml", Kind::Unrecognized, "not a binary property list"},
        {"plain-dictionary.bplist", Kind::Unrecognized, "not a keyed archive"},
        {"other-archiver.bplist", Kind::Unrecognized, "not a keyed archive"},
        {"exponential.bplist", Kind::Corrupted, "expand far beyond"},
        {"deep-nesting.bplist", Kind::Corrupted, "nest too deep"},
        {"huge-count.bplist", Kind::Corrupted, "runs past"},
        {"self-reference.bplist", Kind::Corrupted, "refers to itself"},
        {"int32-overflow.archive", Kind::Corrupted, "TestInt32 does not fit 32 bits"},
        {"dangling-reference.archive", Kind::Corrupted, "reference to missing object 999"},
        {"number-of-wrong-kind.archive", Kind::Corrupted, "TestInt64 is not a number"},
        {"reference-of-wrong-kind.archive", Kind::Corrupted, "TestParent is not an object reference"},
        {"object-of-wrong-class.archive", Kind::Corrupted, "unexpected class TestNode"},
        {"string-of-wrong-class.archive", Kind::Corrupted, "unexpected class NSMutableArray"},
        {"unknown-class.archive", Kind::Corrupted, "unknown class TestStranger"},
        {"array-contains-itself.archive", Kind::Corrupted, "unexpected class NSMutableArray"},
        {"shared-dictionary.archive", Kind::Corrupted, "expands beyond its size"},
        {"deep-objects.archive", Kind::Corrupted, "objects nest too deep"},
    };
    for (const Case& c : cases) {
        // A new failure for each case, so that a reason left by the case before cannot satisfy
        // this one.
        MyKeyedArchiveFailure failure;
        EXPECT_FALSE(read(QString::fromLatin1(c.fixture), &failure)) << c.fixture;
        EXPECT_EQ(failure.kind, c.kind) << c.fixture;
        EXPECT_TRUE(failure.reason.contains(QLatin1String(c.reason))) << c.fixture << ": " << qPrintable(failure.reason);
    }
}

TEST(MyKeyedUnarchiver, RefusesARootOfAnotherClass)
{
    MyKeyedArchiveFailure failure;
    // The same archive decodes as a TestNode above. TestNode is not registered under TestShape, so
    // asking for a TestShape must fail on the root's class.
    EXPECT_FALSE(MyKeyedUnarchiver::unarchiveObject<TestShape>(testArchiveFixture(QStringLiteral("immutable.archive")),
                                                               testArchiveClasses(), &failure));
    EXPECT_TRUE(failure.reason.contains(QLatin1String("unexpected class TestNode"))) << qPrintable(failure.reason);
}

TEST(MyKeyedUnarchiver, SurvivesEveryTruncationAndDamagedByte)
{
    const QByteArray valid = testArchiveFixture(QStringLiteral("cycles.archive"));
    // Tries each proper prefix, from no bytes to all but the last. A binary property list ends
    // with its trailer, so each cut loses part of it.
    for (qsizetype length = 0; length < valid.size(); ++length) {
        MyKeyedArchiveFailure failure;
        EXPECT_FALSE(MyKeyedUnarchiver::unarchiveObject<TestNode>(valid.left(length), testArchiveClasses(), &failure));
        EXPECT_FALSE(failure.reason.isEmpty());
    }
    // Starts after the eight-byte header, "bplist00".
    for (qsizetype i = 8; i < valid.size(); ++i) {
        // Flips all bits, the top bit or the lowest bit: 0x51 becomes 0xAE, 0xD1 or 0x50.
        for (const char mask : {char(0xFF), char(0x80), char(0x01)}) {
            QByteArray damaged = valid;
            damaged[i] = char(damaged[i] ^ mask);
            // The result is not checked, since a changed byte may still decode, for instance as
            // another letter in a string. releaseGraph accepts the null of a refusal and breaks
            // the cycles of a graph that did decode.
            releaseGraph(MyKeyedUnarchiver::unarchiveObject<TestNode>(damaged, testArchiveClasses()));
        }
    }
}
