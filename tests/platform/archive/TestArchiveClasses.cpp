/*
 * Supplies what the archive tests share: the registry that maps archived class names to C++ types,
 * the reading of fixture files, and the taking apart of decoded graphs. Each registered class
 * pairs a function that writes its fields with one that reads them back under the same keys. A
 * decoded graph may own itself through its children, so a test that is done with one passes its
 * root to releaseGraph.
 */
#include "TestArchiveClasses.h"

#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"
#include "TestSupport.h"

#include <QFile>

#include <set>

const MyKeyedArchiveRegistry& testArchiveClasses()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between tests.
    static const MyKeyedArchiveRegistry registry = [] {
        MyKeyedArchiveRegistry classes;
        classes.add<TestNode>(
            QStringLiteral("TestNode"), {QStringLiteral("NSObject")},
            [](const TestNode& node, MyKeyedArchiver& archiver) {
                // These keys must match those of the decoding function below and those in the
                // fixtures.
                archiver.encodeString(node.name, "TestName");
                archiver.encodeInt64(node.int64, "TestInt64");
                archiver.encodeInt32(node.int32, "TestInt32");
                archiver.encodeDouble(node.real, "TestDouble");
                archiver.encodeFloat(node.single, "TestFloat");
                archiver.encodeData(node.data, "TestData");
                archiver.encodeArray(node.children, "TestChildren");
                archiver.encodeObject(node.parent, "TestParent");
                archiver.encodeStringDictionary(node.tags, "TestTags");
                archiver.encodeObject(node.shape, "TestShape");
            },
            [](TestNode& node, MyKeyedUnarchiver& unarchiver) {
                node.name = unarchiver.decodeString("TestName");
                node.int64 = unarchiver.decodeInt64("TestInt64");
                node.int32 = unarchiver.decodeInt32("TestInt32");
                node.real = unarchiver.decodeDouble("TestDouble");
                node.single = unarchiver.decodeFloat("TestFloat");
                node.data = unarchiver.decodeData("TestData");
                node.children = unarchiver.decodeArray<TestNode>("TestChildren");
                // Keeps a plain pointer, as owning the parent would form a cycle with its
                // children. Something else must hold the parent for as long as this is used.
                node.parent = unarchiver.decodeObject<TestNode>("TestParent").get();
                node.tags = unarchiver.decodeStringDictionary("TestTags");
                node.shape = unarchiver.decodeObject<TestShape>("TestShape");
            });
        classes.add<TestShape>(
            QStringLiteral("TestShape"), {QStringLiteral("NSObject")}, [](const TestShape&, MyKeyedArchiver&) {},
            [](TestShape&, MyKeyedUnarchiver&) {});
        // Naming TestShape as the base is what lets a field decoded as TestShape hold a circle.
        classes.add<TestCircle, TestShape>(
            QStringLiteral("TestCircle"), {QStringLiteral("TestShape"), QStringLiteral("NSObject")},
            [](const TestCircle& circle, MyKeyedArchiver& archiver) { archiver.encodeDouble(circle.radius, "TestRadius"); },
            [](TestCircle& circle, MyKeyedUnarchiver& unarchiver) { circle.radius = unarchiver.decodeDouble("TestRadius"); });
        return classes;
    }();
    return registry;
}

QByteArray testArchiveFixture(const QString& name)
{
    QFile file(test::dataPath(QStringLiteral("archive/platform/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void releaseGraph(const std::shared_ptr<TestNode>& root)
{
    std::vector<std::shared_ptr<TestNode>> pending {root};
    std::set<TestNode*> seen;
    while (!pending.empty()) {
        // A copy, not a reference: pop_back destroys the element, and the node must outlive the
        // clearing of its children.
        const std::shared_ptr<TestNode> node = pending.back();
        pending.pop_back();
        // Skips null entries and nodes already met, which ends the walk on a cycle.
        if (!node || !seen.insert(node.get()).second)
            continue;
        // The children are copied to the list before the clear, which could otherwise destroy them
        // unvisited.
        pending.insert(pending.end(), node->children.begin(), node->children.end());
        node->children.clear();
    }
}
