/*
 * Checks the form model base class through two small subclasses: one with a known grid and known
 * items, and one that leaves the constant operations to the base. The shared instance is filled by
 * its construct steps and then only read, whereas tests that add items, set tab steps or change
 * the capacity make an instance of their own and so can't disturb the others. The remaining tests
 * check arithmetic: how waypoints spread over pages that share a boundary waypoint, and when the
 * form is turned to suit the paper.
 */
#include "MyFormLayout.h"

#include "MyLog.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <gtest/gtest.h>

namespace {

// The basic form's grid: 783 x 559 points, elastic columns I and U.
const int32_t basicColumns[] = {40, 28, 28, 28, 30, 50, 44, 46, -39, 28, 28, 5,
                                40, 28, 28, 28, 30, 50, 44, 46, -39, 28, 28, 0};
const int32_t basicRows[] = {10, 14, 14, 14, 14, 14, 14, 14, 15, 19, 19, 19, 19, 19, 19, 19, 19,
                             19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 9,  9,  0};

// A small model that records the order of its construction.
class TestLayout : public MyFormLayout {
public:
    // The construct steps run on this path. An instance made directly starts with empty lists,
    // which is why a test can index the items it adds from 0.
    static const TestLayout& sharedInstance() { return makeSharedInstance<TestLayout>(); }
    // Direct instances count as well, so a test can compare the value before and after a call but
    // can't expect a fixed number.
    static inline int instancesMade = 0;

    // Answers a field instead of a constant so that the paging tests can try several capacities on
    // one class; the shared instance keeps 21.
    int32_t wayPointCapacity() const override { return _capacity; }
    const int32_t* columnSizes() const override { return basicColumns; }
    const int32_t* rowSizes() const override { return basicRows; }
    QString identifier() const override { return QStringLiteral("llid.test"); }
    QString title() const override { return QStringLiteral("Modele Test"); }

    QStringList constructionOrder;
    int32_t _capacity = 21;

    TestLayout() { ++instancesMade; }
    using MyFormLayout::addBoxItemWithLeft;
    using MyFormLayout::addFieldItemWithName;
    using MyFormLayout::addFieldItemWithTag;
    using MyFormLayout::addLabelItemWithLeft;
    using MyFormLayout::addTextAreaItemWithTag;
    using MyFormLayout::setColDelta;
    using MyFormLayout::setName;

protected:
    void constructBoxItems() override
    {
        constructionOrder << QStringLiteral("boxes");
        addBoxItemWithLeft('G', 'G', 2, 2, QColor(255, 255, 204));
        // std::nullopt means no fill at all, not a default colour: color() then holds no value.
        addBoxItemWithLeft('A', 'C', 1, 1, std::nullopt);
    }
    void constructLabelItems() override
    {
        constructionOrder << QStringLiteral("labels");
        addLabelItemWithLeft('E', 'F', 5, 5, 0x32, MyTextAttr::bold(8), QStringLiteral("form-label-fb"));
        // The product label is passed where a key goes. No text is found for it, so the key itself
        // is shown, and the label keeps the name and version as they were at construction.
        addLabelItemWithLeft('I', 'K', 33, 33, 0x33, MyTextAttr::plain(6), productLabel());
    }
    void constructFieldItems() override
    {
        constructionOrder << QStringLiteral("fields");
        // A name of its own lets two fields show one tag: this field and the right one below share
        // MyTagBaseFactor, and the tab steps, which go by name, can still tell them apart.
        addFieldItemWithName(MyNameBaseFactorLeft, MyTagBaseFactor, 'G', 'G', 5, 5, 0x32, MyTextAttr::plain(9));
        // Without a separate name, the tag serves as the name too.
        addFieldItemWithTag(MyIndexedTagFromTagAndIndex(MyTagCheckpointName, 0), 'E', 'F', 10, 10, 0x31,
                            MyTextAttr::plain(10));
        addFieldItemWithName(MyNameBaseFactorRight, MyTagBaseFactor, 'S', 'S', 5, 5, 0x32, MyTextAttr::plain(9));
    }
    void constructTextAreaItems() override
    {
        constructionOrder << QStringLiteral("text areas");
        // The last argument comes back as lowerMostLevel(). It is independent of the cell's own
        // bottom row: here 31 against 11.
        addTextAreaItemWithTag(MyIndexedTagFromTagAndIndex(MyTagCheckpointComment, 0), 'I', 'K', 10, 11, 0x11,
                               MyTextAttr::plain(8), 31);
        // A text area whose tag a field also carries: the field is found first.
        addTextAreaItemWithTag(MyTagBaseFactor, 'A', 'B', 20, 21, 0x11, MyTextAttr::plain(8), 31);
    }
    void constructNextTagDictionary() override
    {
        constructionOrder << QStringLiteral("tab order");
        // One call records both directions: the next name of the first argument and the previous
        // name of the second.
        setName(MyNameBaseFactorLeft, MyIndexedTagFromTagAndIndex(MyTagCheckpointName, 0));
    }
};

// A model that answers none of the constant operations.
class BareLayout : public MyFormLayout {
public:
    void constructBoxItems() override {}
    void constructLabelItems() override {}
    void constructFieldItems() override {}
    void constructTextAreaItems() override {}
    void constructNextTagDictionary() override {}
};

TEST(FormLayout, SharedInstanceIsMadeOnceAndConstructedInOrder)
{
    const TestLayout& first = TestLayout::sharedInstance();
    // Read after the first call, since that call may be the one that makes the instance.
    const int made = TestLayout::instancesMade;
    EXPECT_EQ(&TestLayout::sharedInstance(), &first);
    EXPECT_EQ(TestLayout::instancesMade, made);
    EXPECT_EQ(first.constructionOrder, (QStringList {QStringLiteral("boxes"), QStringLiteral("labels"),
                                                     QStringLiteral("fields"), QStringLiteral("text areas"),
                                                     QStringLiteral("tab order")}));
    // ASSERT_EQ leaves the test on a wrong size, before the indexing below could read past the
    // end.
    ASSERT_EQ(first.boxItemArray().size(), 2u);
    EXPECT_EQ(first.boxItemArray()[0].cellInfo(), (MyCellInfo {'G', 'G', 2, 2}));
    EXPECT_EQ(first.boxItemArray()[0].color(), QColor(255, 255, 204));
    EXPECT_FALSE(first.boxItemArray()[1].color().has_value());
    ASSERT_EQ(first.fieldItemArray().size(), 3u);
    EXPECT_EQ(first.fieldItemArray()[0].name(), MyNameBaseFactorLeft);
    EXPECT_EQ(first.fieldItemArray()[0].tag(), MyTagBaseFactor);
    EXPECT_EQ(first.fieldItemArray()[1].name(), first.fieldItemArray()[1].tag());
    ASSERT_EQ(first.textAreaItemArray().size(), 2u);
    EXPECT_EQ(first.textAreaItemArray()[0].lowerMostLevel(), 31);
    EXPECT_EQ(first.textAreaItemArray()[0].name(), first.textAreaItemArray()[0].tag());
    EXPECT_EQ(first.textAreaItemArray()[0].cellInfo(), (MyCellInfo {'I', 'K', 10, 11}));
}

TEST(FormLayout, LabelsShowTheLocalizedTextOrTheKeyItself)
{
    const TestLayout& layout = TestLayout::sharedInstance();
    ASSERT_EQ(layout.labelItemArray().size(), 2u);
    EXPECT_EQ(layout.labelItemArray()[0].text(), QStringLiteral("BF"));
    EXPECT_EQ(layout.labelItemArray()[0].alignment(), 0x32);
    EXPECT_EQ(layout.labelItemArray()[0].textAttr(), MyTextAttr::bold(8));
    EXPECT_EQ(layout.labelItemArray()[1].text(), MyFormLayout::productLabel());
}

TEST(FormLayout, ProductLabelIsTheApplicationNameAndVersion)
{
    // Name and version are global, and the shared instance's label took its text from them when it
    // was built. Unless they are put back, the label test could fail when it runs after this one.
    // EXPECT_EQ carries on after a mismatch, so the restoring lines are still reached.
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName(QStringLiteral("Ventrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1"));
    EXPECT_EQ(MyFormLayout::productLabel(), QStringLiteral("Ventrel 2.1"));
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
}

TEST(FormLayout, SearchFindsTheFirstFieldThenTheFirstTextArea)
{
    const TestLayout& layout = TestLayout::sharedInstance();
    // Three items carry this tag: fields 0 and 2 and the second text area. The result points into
    // the model's own list, so comparing addresses tells which one was found.
    EXPECT_EQ(layout.searchFieldWithTag(MyTagBaseFactor), &layout.fieldItemArray()[0]);
    const QString comment = MyIndexedTagFromTagAndIndex(MyTagCheckpointComment, 0);
    EXPECT_EQ(layout.searchFieldWithTag(comment), &layout.textAreaItemArray()[0]);
    // No item carries the date tag, and the answer is null, which a caller has to check for.
    EXPECT_EQ(layout.searchFieldWithTag(MyTagDate), nullptr);
}

TEST(FormLayout, ColumnOffsetShiftsEveryItemAddedWhileSet)
{
    TestLayout layout;
    // The offset is added to both letters when an item is added, whichever list it goes to: A-D
    // becomes N-Q, as 65 + 13 = 78 and 68 + 13 = 81. Rows stay as given.
    layout.setColDelta(13);
    layout.addFieldItemWithTag(MyTagDate, 'A', 'D', 39, 39, 0x33, MyTextAttr::plain(6));
    layout.addBoxItemWithLeft('J', 'L', 12, 36, std::nullopt);
    layout.addLabelItemWithLeft('E', 'H', 1, 1, 0x33, MyTextAttr::bold(8), QStringLiteral("form-label-fb"));
    layout.addTextAreaItemWithTag(MyTagNotesLeft, 'A', 'K', 11, 11, 0x11, MyTextAttr::plain(8), 11);
    layout.addFieldItemWithName(MyNameBaseFactorRight, MyTagBaseFactor, 'G', 'G', 7, 7, 0x32,
                                MyTextAttr::plain(9));
    // Letters are bytes: they wrap past 127.
    layout.addBoxItemWithLeft(120, 127, 1, 2, std::nullopt);
    // Back at 0, new items keep their letters, and those already stored stay shifted.
    layout.setColDelta(0);
    layout.addBoxItemWithLeft('A', 'B', 3, 4, std::nullopt);

    EXPECT_EQ(layout.fieldItemArray()[0].cellInfo(), (MyCellInfo {'N', 'Q', 39, 39}));
    EXPECT_EQ(layout.fieldItemArray()[1].cellInfo(), (MyCellInfo {'T', 'T', 7, 7}));
    EXPECT_EQ(layout.boxItemArray()[0].cellInfo(), (MyCellInfo {'W', 'Y', 12, 36}));
    EXPECT_EQ(layout.labelItemArray()[0].cellInfo(), (MyCellInfo {'R', 'U', 1, 1}));
    EXPECT_EQ(layout.textAreaItemArray()[0].cellInfo(), (MyCellInfo {'N', 'X', 11, 11}));
    // 120 + 13 = 133 and 127 + 13 = 140; less 256, these are -123 and -116 as signed bytes.
    EXPECT_EQ(layout.boxItemArray()[1].cellInfo(), (MyCellInfo {int8_t(-123), int8_t(-116), 1, 2}));
    EXPECT_EQ(layout.boxItemArray()[2].cellInfo(), (MyCellInfo {'A', 'B', 3, 4}));
}

TEST(FormLayout, LaterTabStepsReplaceEarlierOnes)
{
    TestLayout layout;
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c"), d = QStringLiteral("d");
    layout.setName(a, b);
    layout.setName(a, c); // same first name: the second target wins
    EXPECT_EQ(layout.nextNameDictionary().value(a), c);
    EXPECT_EQ(layout.prevNameDictionary().value(c), a);
    layout.setName(d, c); // same second name: the previous-name map points to the later first name
    EXPECT_EQ(layout.prevNameDictionary().value(c), d);
    EXPECT_EQ(layout.nextNameDictionary().value(d), c);
    // The step from a to c survives: two names may lead to c, but the way back from c holds one
    // name only.
    EXPECT_EQ(layout.nextNameDictionary().value(a), c);
}

struct PagingCase {
    int32_t capacity;
    int32_t wayPoints;
    int32_t pages;
};

class PagingTest : public ::testing::TestWithParam<PagingCase> {};

// n waypoints take ceil((n - 1) / (c - 1)) pages.
TEST_P(PagingTest, CountsPages)
{
    TestLayout layout;
    layout._capacity = GetParam().capacity;
    EXPECT_EQ(layout.pageCountForWayPointCount(GetParam().wayPoints), GetParam().pages)
        << "capacity " << GetParam().capacity << ", " << GetParam().wayPoints << " waypoints";
}

INSTANTIATE_TEST_SUITE_P(Cases, PagingTest,
                         ::testing::Values(PagingCase {21, 0, 0}, PagingCase {21, 1, 0}, PagingCase {21, 2, 1},
                                           PagingCase {21, 21, 1}, PagingCase {21, 22, 2}, PagingCase {21, 41, 2},
                                           PagingCase {21, 42, 3}, PagingCase {15, 2, 1}, PagingCase {15, 15, 1},
                                           PagingCase {15, 16, 2}, PagingCase {15, 30, 3}, PagingCase {31, 2, 1},
                                           PagingCase {31, 31, 1}, PagingCase {31, 32, 2}, PagingCase {31, 62, 3},
                                           PagingCase {15, 200, 15}, PagingCase {31, 200, 7}));

TEST(Paging, ConsecutivePagesShareTheirBoundaryWayPoint)
{
    TestLayout layout;
    for (int32_t capacity : {15, 21, 31}) {
        layout._capacity = capacity;
        for (int32_t page = 0; page < 4; ++page) {
            EXPECT_EQ(layout.wayPointIndexForPageIndex(page, capacity - 1),
                      layout.wayPointIndexForPageIndex(page + 1, 0));
            // Waypoints 0 to i fill ceil(i / (c - 1)) pages: every waypoint after the first line of a page
            // up to its boundary waypoint needs that page.
            EXPECT_EQ(layout.pageIndexForWayPointIndex(layout.wayPointIndexForPageIndex(page, capacity - 1)),
                      page + 1);
            // Pages go in counted from 0, but the answer counts from 1, hence page + 1. The two
            // methods are therefore not plain inverses of each other.
            EXPECT_EQ(layout.pageIndexForWayPointIndex(layout.wayPointIndexForPageIndex(page, 1)), page + 1);
        }
    }
    layout._capacity = 21;
    EXPECT_EQ(layout.wayPointIndexForPageIndex(0, 20), 20);
    EXPECT_EQ(layout.wayPointIndexForPageIndex(1, 0), 20);
    EXPECT_EQ(layout.wayPointIndexForPageIndex(2, 3), 43);
    EXPECT_EQ(layout.pageIndexForWayPointIndex(20), 1);
    EXPECT_EQ(layout.pageIndexForWayPointIndex(21), 2);
    EXPECT_EQ(layout.pageIndexForWayPointIndex(0), 0);
    // An index of -1, which count - 1 gives for an empty list, yields 0 just as index 0 does.
    EXPECT_EQ(layout.pageIndexForWayPointIndex(-1), 0);
}

// The printable area is the paper size less the margins. The orientation flag stays Portrait
// throughout, so a landscape sheet comes from a size that is wider than tall.
QPageLayout pageWithPrintableArea(QSizeF paper, QMarginsF margins)
{
    return QPageLayout(QPageSize(paper, QPageSize::Point), QPageLayout::Portrait, margins, QPageLayout::Point,
                       QMarginsF());
}

TEST(FormLayout, SizeAndOrientationFollowThePrintableArea)
{
    const TestLayout& layout = TestLayout::sharedInstance();
    EXPECT_EQ(layout.size(), QSizeF(783, 559));
    // The form is wider than tall, so an area taller than wide answers 1, turned. A square area
    // leaves it unturned.
    EXPECT_EQ(layout.orientationForPrintInfo(pageWithPrintableArea({559, 783}, {})), 1u);
    EXPECT_EQ(layout.orientationForPrintInfo(pageWithPrintableArea({783, 559}, {})), 0u);
    EXPECT_EQ(layout.orientationForPrintInfo(pageWithPrintableArea({600, 600}, {})), 0u);
    // Portrait A4 paper whose margins leave a landscape printable area: the area decides.
    EXPECT_EQ(layout.orientationForPrintInfo(pageWithPrintableArea({595, 842}, {10, 300, 10, 300})), 0u);
    // The area is 559 x 806 here, against 575 x 242 in the case above.
    EXPECT_EQ(layout.orientationForPrintInfo(pageWithPrintableArea({595, 842}, {18, 18, 18, 18})), 1u);
}

TEST(FormLayout, ConstantOperationsOfTheBaseAreLogged)
{
    BareLayout layout;
    // Has to exist before the calls below, since it collects the messages they log.
    MyLogCapture capture;
    EXPECT_EQ(layout.wayPointCapacity(), 0);
    EXPECT_EQ(layout.columnSizes(), nullptr);
    EXPECT_EQ(layout.rowSizes(), nullptr);
    EXPECT_TRUE(layout.identifier().isNull());
    EXPECT_TRUE(layout.title().isNull());
    for (const char* name : {"wayPointCapacity", "columnSizes", "rowSizes", "identifier", "title"})
        EXPECT_TRUE(capture.contains(QStringLiteral("-[MyFormLayout %1] should be subclassed").arg(name))) << name;
    // Null size lists count as empty, so they must be recognised before a size is read from them.
    EXPECT_EQ(layout.size(), QSizeF(0, 0));
}

} // namespace
