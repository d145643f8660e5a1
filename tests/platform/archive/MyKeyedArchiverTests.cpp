/*
 * Sends graphs of test objects through the keyed archiver and back, and has a separate reader
 * inspect the archive itself. The registry passed to both sides supplies the class names and the
 * encode and decode functions, so both must be given matching entries. The round trip shows that
 * values, classes and shared identity survive. The description made by Python shows that the
 * stored names, references and number widths are right too, which a round trip cannot, since a
 * mistake made alike on both sides would cancel out.
 */
#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"
#include "MyPrecondition.h"
#include "TestArchiveClasses.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Compares bytes because == calls 0.0 and -0.0 equal and would miss a lost sign.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Compares the four bytes of a float directly, without widening them to double first.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A root with two children that point back to it, a circle seen through its base class, and every kind of field.
std::shared_ptr<TestNode> sampleGraph()
{
    auto root = std::make_shared<TestNode>();
    root->name = QStringLiteral("racine é");
    // The numbers here and in the children are the extremes of their types, where a wrong width or
    // a lost sign shows at once.
    root->int64 = INT64_MIN;
    root->int32 = -1;
    root->real = -0.0;
    // The smallest float above zero, which becomes 0 if it is rounded or flushed anywhere on the
    // way.
    root->single = std::numeric_limits<float>::denorm_min();
    // The length is given because the first byte is zero: read as a C string, the data would be
    // empty.
    root->data = QByteArray("\x00\xff", 2);
    root->tags = {{QStringLiteral("com.vks.tag"), QStringLiteral("valeur")}, {QStringLiteral("empty"), QString("")}};
    auto circle = std::make_shared<TestCircle>();
    circle->radius = 2.5;
    root->shape = circle;
    for (int i = 0; i < 2; ++i) {
        auto child = std::make_shared<TestNode>();
        child->name = QStringLiteral("child %1").arg(i);
        child->int64 = INT64_MAX;
        child->int32 = INT32_MIN;
        child->real = 1e300;
        child->single = 0.1f;
        // A plain pointer that owns nothing. The root owns its children, so an owning pointer back
        // would form a ring that is never freed.
        child->parent = root.get();
        child->shape = circle; // shared: stored once
        root->children.push_back(child);
    }
    return root;
}

} // namespace

TEST(MyKeyedArchiver, ReadsBackEqualWithIdentityKept)
{
    const std::shared_ptr<TestNode> original = sampleGraph();
    const QByteArray data = MyKeyedArchiver::archivedData(original, testArchiveClasses());
    MyKeyedArchiveFailure failure;
    const std::shared_ptr<TestNode> copy = MyKeyedUnarchiver::unarchiveObject<TestNode>(data, testArchiveClasses(), &failure);
    ASSERT_TRUE(copy) << qPrintable(failure.reason);

    EXPECT_EQ(copy->name, original->name);
    EXPECT_EQ(copy->int64, INT64_MIN);
    EXPECT_EQ(copy->int32, -1);
    // A plain comparison with -0.0 would also pass for 0.0.
    EXPECT_TRUE(sameBits(copy->real, -0.0));
    EXPECT_TRUE(sameBits(copy->single, std::numeric_limits<float>::denorm_min()));
    EXPECT_EQ(copy->data, original->data);
    EXPECT_EQ(copy->tags, original->tags);
    EXPECT_TRUE(copy->tags.value(QStringLiteral("empty")).isEmpty());
    EXPECT_TRUE(copy->children[0]->data.isNull()); // nothing stays nothing
    EXPECT_EQ(copy->parent, nullptr);
    ASSERT_EQ(copy->children.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const TestNode& child = *copy->children[size_t(i)];
        EXPECT_EQ(child.name, QStringLiteral("child %1").arg(i));
        EXPECT_EQ(child.int64, INT64_MAX);
        EXPECT_EQ(child.int32, INT32_MIN);
        EXPECT_EQ(child.real, 1e300);
        EXPECT_TRUE(sameBits(child.single, 0.1f));
        // The parent must be the new root, not merely a node equal to it, and not the original.
        EXPECT_EQ(child.parent, copy.get());
    }
    // The field is typed as the base class, so the cast succeeds only if the archive kept the real
    // class of the object.
    const auto circle = std::dynamic_pointer_cast<TestCircle>(copy->shape);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->radius, 2.5);
    // Compares pointers: both children and the root must share one circle, where three equal
    // copies would fail.
    EXPECT_EQ(copy->children[0]->shape, copy->shape);
    EXPECT_EQ(copy->children[1]->shape, copy->shape);
}

TEST(MyKeyedArchiver, RefusesObjectsOfUnregisteredClasses)
{
    // The field accepts it as a TestShape, so the missing registration can only be noticed from
    // the object's real class while archiving.
    struct TestSquare : TestShape {};
    auto root = std::make_shared<TestNode>();
    root->shape = std::make_shared<TestSquare>();
    EXPECT_THROW(MyKeyedArchiver::archivedData(root, testArchiveClasses()), MyPreconditionError);
    // With the shape cleared, the null child is the only thing left to refuse. A null parent, by
    // contrast, is allowed, as the root of the sample graph has one.
    root->shape = nullptr;
    root->children.push_back(nullptr);
    EXPECT_THROW(MyKeyedArchiver::archivedData(root, testArchiveClasses()), MyPreconditionError);
}

// Keys are remembered by where their text lies: a buffer reused for another key must not be mistaken for the first.
TEST(MyKeyedArchiver, TellsApartKeysWrittenFromTheSameBuffer)
{
    struct TestPair {
        int64_t first = 0;
        int64_t second = 0;
    };
    MyKeyedArchiveRegistry registry;
    registry.add<TestPair>(
        QStringLiteral("TestPair"), {QStringLiteral("NSObject")},
        [](const TestPair& pair, MyKeyedArchiver& archiver) {
            // An array on the stack, not a literal, so that its text can change while its address
            // stays the same.
            char key[] = "TestKeyA";
            archiver.encodeInt64(pair.first, key);
            // Index 7 is the last letter, which makes the key TestKeyB. If the archiver went by
            // the address alone, the second number would be stored under TestKeyA again.
            key[7] = 'B';
            archiver.encodeInt64(pair.second, key);
        },
        [](TestPair& pair, MyKeyedUnarchiver& unarchiver) {
            // The keys are separate literals here, so they match the stored ones by text and not
            // by address.
            pair.first = unarchiver.decodeInt64("TestKeyA");
            pair.second = unarchiver.decodeInt64("TestKeyB");
        });
    TestPair pair;
    pair.first = 1;
    pair.second = 2;
    const auto copy = MyKeyedUnarchiver::unarchiveObject<TestPair>(MyKeyedArchiver::archivedData(&pair, registry), registry);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->first, 1);
    EXPECT_EQ(copy->second, 2);
}

TEST(MyKeyedArchiveRegistry, RefusesAClassRegisteredTwice)
{
    MyKeyedArchiveRegistry registry;
    // Empty bodies are enough, because nothing is archived in this test.
    auto encode = [](const TestCircle&, MyKeyedArchiver&) {};
    auto decode = [](TestCircle&, MyKeyedUnarchiver&) {};
    registry.add<TestCircle>(QStringLiteral("TestCircle"), {QStringLiteral("NSObject")}, encode, decode);
    // The archive name differs on purpose: the refusal must come from the C++ class being there
    // already, not from a repeated name.
    EXPECT_THROW(registry.add<TestCircle>(QStringLiteral("Other"), {QStringLiteral("NSObject")}, encode, decode),
                 MyPreconditionError);
}

// The archive as an independent reader (Python's plistlib, through the fixture tool) sees it: the container of
// the platform's keyed archiver, class entries with their superclass chains, mutable collections, inline strings
// and data, and numbers in the platform's widths.
TEST(MyKeyedArchiver, WritesThePlatformsContainerAsAnIndependentReaderSeesIt)
{
    const std::shared_ptr<TestNode> root = sampleGraph();
    // These three values replace those of the sample graph to give the width checks at the end
    // their cases: one byte, a negative number, and a double that a float could hold exactly.
    root->children[0]->int64 = 200;
    root->children[1]->int64 = -1;
    root->children[0]->real = 0.5;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sample.archive"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(MyKeyedArchiver::archivedData(root, testArchiveClasses()));
    // Closing writes out what is still buffered; otherwise Python could read an incomplete file.
    file.close();

    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(VENTREL_ARCHIVE_FIXTURE_TOOL), QStringLiteral("--describe"), path});
    // Also false when python3 cannot be started, so the test needs it on the path.
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    const QJsonObject archive = QJsonDocument::fromJson(python.readAllStandardOutput()).object();

    EXPECT_EQ(archive[QStringLiteral("$archiver")].toString(), QStringLiteral("NSKeyedArchiver"));
    EXPECT_EQ(archive[QStringLiteral("$version")].toInt(), 100000);
    EXPECT_EQ(archive[QStringLiteral("$null")].toString(), QStringLiteral("$null"));
    EXPECT_EQ(archive[QStringLiteral("$top")].toArray(), QJsonArray({QStringLiteral("root")}));

    const QJsonObject top = archive[QStringLiteral("root")].toObject();
    // The root is object 1 because object 0 is the $null placeholder.
    EXPECT_EQ(top[QStringLiteral("$uid")].toInt(), 1);
    EXPECT_EQ(top[QStringLiteral("$classes")].toArray(), QJsonArray({QStringLiteral("TestNode"), QStringLiteral("NSObject")}));
    EXPECT_EQ(top[QStringLiteral("TestName")].toString(), QStringLiteral("racine é"));
    EXPECT_EQ(top[QStringLiteral("TestData")].toObject()[QStringLiteral("$bytes")].toInt(), 2);
    EXPECT_TRUE(top[QStringLiteral("TestParent")].isNull());

    const QJsonObject children = top[QStringLiteral("TestChildren")].toObject();
    EXPECT_EQ(children[QStringLiteral("$classes")].toArray(),
              QJsonArray({QStringLiteral("NSMutableArray"), QStringLiteral("NSArray"), QStringLiteral("NSObject")}));
    const QJsonObject child = children[QStringLiteral("NS.objects")].toArray()[0].toObject();
    // The tool prints an object in full where it first meets it and as a $ref afterwards, so the
    // way back to the root appears as the number 1.
    EXPECT_EQ(child[QStringLiteral("TestParent")].toObject()[QStringLiteral("$ref")].toInt(), 1);

    const QJsonObject tags = top[QStringLiteral("TestTags")].toObject();
    EXPECT_EQ(tags[QStringLiteral("$classname")].toString(), QStringLiteral("NSMutableDictionary"));
    // Keys and objects are matched by position, so both lists are checked in order. The empty
    // string has to appear as a string and not as null.
    EXPECT_EQ(tags[QStringLiteral("NS.keys")].toArray(), QJsonArray({QStringLiteral("com.vks.tag"), QStringLiteral("empty")}));
    EXPECT_EQ(tags[QStringLiteral("NS.objects")].toArray(), QJsonArray({QStringLiteral("valeur"), QStringLiteral("")}));

    // The circle is first met through the first child (children are written before the root's own shape).
    const QJsonObject circle = child[QStringLiteral("TestShape")].toObject();
    // The root's own shape is therefore only a reference, and its number must be that of the
    // circle printed under the child.
    EXPECT_EQ(top[QStringLiteral("TestShape")].toObject()[QStringLiteral("$ref")], circle[QStringLiteral("$uid")]);
    EXPECT_EQ(circle[QStringLiteral("$classes")].toArray(),
              QJsonArray({QStringLiteral("TestCircle"), QStringLiteral("TestShape"), QStringLiteral("NSObject")}));

    // Every number object of the file with its stored width.
    QStringList numbers;
    // Each entry is a pair of stored kind and value. Seventeen digits are enough to tell any two
    // doubles apart, so 0.1f shows as the 0.10000000149011612 it really holds.
    for (const QJsonValue number : archive[QStringLiteral("numbers")].toArray())
        numbers.append(number.toArray()[0].toString() + QLatin1Char(' ') +
                       QString::number(number.toArray()[1].toDouble(), 'g', 17));
    EXPECT_TRUE(numbers.contains(QStringLiteral("int1 200")));
    EXPECT_TRUE(numbers.contains(QStringLiteral("int8 -1")));
    // This is the $version number checked above, too large for two bytes.
    EXPECT_TRUE(numbers.contains(QStringLiteral("int4 100000")));
    EXPECT_TRUE(numbers.contains(QStringLiteral("real8 0.5"))); // a double that a float could hold keeps 8 bytes
    EXPECT_TRUE(numbers.contains(QStringLiteral("real4 0.10000000149011612")));
    EXPECT_TRUE(numbers.contains(QStringLiteral("real8 2.5")));
}
