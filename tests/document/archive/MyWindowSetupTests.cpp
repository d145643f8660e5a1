/*
 * Applies each kind of outline setup to a fake source list and checks what the setup asked of it.
 * The fake answers lookups from fixed items and stores each request in its own container, so a
 * test builds a list, calls applyTo once per setup and then reads those containers. Setups whose
 * chart or page cannot be found must end on the built-in map, and a missing page must also be
 * logged.
 */
#include "MyLog.h"
#include "MyOutlineItem.h"
#include "MyOutlineViewSetupTarget.h"
#include "MyWindowSetup.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A source list with the built-in map, one other chart, the route data item and some page items; it records
// what the setups ask of it.
class FakeSourceList : public MyOutlineViewSetupTarget {
public:
    explicit FakeSourceList(int pageCount)
    {
        // The pages list holds plain pointers; each item is given the owner object when it is
        // created.
        for (int i = 0; i < pageCount; ++i)
            pages.append(new MyOutlineItem(nullptr, &owner));
    }

    // Every name but IGN gives null, which is how a test makes a chart look removed.
    MyOutlineItem* searchForMapItem(const QString& name) override { return name == QLatin1String("IGN") ? &ign : nullptr; }
    MyOutlineItem* builtinMapItem() override { return &builtin; }
    void setCachedMapPosition(MyOutlineItem* item, double latitude, double longitude, float zoom) override
    {
        cached[item] = {latitude, longitude, zoom};
    }
    void selectItem(MyOutlineItem* item) override { selected.push_back(item); }
    MyOutlineItem* routeTableDataItem() override { return &data; }
    void selectRouteWithIndex(int32_t index) override { selectedRoutes.push_back(index); }
    QList<MyOutlineItem*> pageItems() override { return pages; }

    struct Position {
        double latitude;
        double longitude;
        float zoom;
    };
    QObject owner;
    MyOutlineItem builtin, ign, data;
    QList<MyOutlineItem*> pages;
    // Keyed by item, so a test can tell which map received the position. Reading it with at()
    // throws if none was stored for that item, which fails the test.
    std::map<MyOutlineItem*, Position> cached;
    std::vector<MyOutlineItem*> selected;
    std::vector<int32_t> selectedRoutes;
};

} // namespace

TEST(MyWindowSetup, AMapSetupSelectsItsChartAtTheSavedPosition)
{
    FakeSourceList sourceList(0);
    MyMapOutlineViewSetup(QStringLiteral("IGN"), 0.8, -0.02, 0.5f).applyTo(sourceList);
    // Comparing the whole list also proves that nothing else was selected before or after.
    ASSERT_EQ(sourceList.selected, std::vector<MyOutlineItem*> {&sourceList.ign});
    EXPECT_EQ(sourceList.cached.at(&sourceList.ign).latitude, 0.8);
    EXPECT_EQ(sourceList.cached.at(&sourceList.ign).longitude, -0.02);
    EXPECT_EQ(sourceList.cached.at(&sourceList.ign).zoom, 0.5f);
}

TEST(MyWindowSetup, AChartThatNoLongerExistsReopensOnTheBuiltinMapAtTheSavedPosition)
{
    FakeSourceList sourceList(0);
    MyMapOutlineViewSetup(QStringLiteral("Removed chart"), 0.7, 0.1, 2.0f).applyTo(sourceList);
    // The position was saved for another chart but must be carried over to the built-in map, so
    // the window still shows the same place.
    ASSERT_EQ(sourceList.selected, std::vector<MyOutlineItem*> {&sourceList.builtin});
    EXPECT_EQ(sourceList.cached.at(&sourceList.builtin).latitude, 0.7);
    EXPECT_EQ(sourceList.cached.at(&sourceList.builtin).zoom, 2.0f);
}

TEST(MyWindowSetup, ADataSetupSelectsTheDataItemThenItsRoute)
{
    FakeSourceList sourceList(0);
    MyDataOutlineViewSetup(1).applyTo(sourceList);
    EXPECT_EQ(sourceList.selected, std::vector<MyOutlineItem*> {&sourceList.data});
    EXPECT_EQ(sourceList.selectedRoutes, std::vector<int32_t> {1});
}

TEST(MyWindowSetup, APageSetupSelectsItsPageOrFallsBackToTheBuiltinMap)
{
    FakeSourceList sourceList(3);
    MyLogCapture capture;
    MyPageOutlineViewSetup(2).applyTo(sourceList);
    EXPECT_EQ(sourceList.selected, std::vector<MyOutlineItem*> {sourceList.pages[2]});
    EXPECT_TRUE(capture.messages().isEmpty());

    // The route lost pages since the document was saved; an index read from a file may be anything.
    for (const int32_t index : {3, -1, INT32_MIN}) {
        // Three pages make 0 to 2 the valid indexes, so 3 is the first one past the end, while -1
        // and INT32_MIN check the lower bound. Both records are emptied so that each pass sees
        // only its own selection and message.
        sourceList.selected.clear();
        capture.clear();
        MyPageOutlineViewSetup(index).applyTo(sourceList);
        EXPECT_EQ(sourceList.selected, std::vector<MyOutlineItem*> {&sourceList.builtin});
        EXPECT_EQ(capture.messages(),
                  QStringList {QStringLiteral("-[MyPageOutlineViewSetup applyTo:] failed to retrieve page item for index %1").arg(index)});
    }
}

TEST(MyWindowSetup, TheBaseSetupRestoresNothing)
{
    // The list has a page and a built-in map, so a selection would be possible if the base class
    // tried one.
    FakeSourceList sourceList(1);
    MyLogCapture capture;
    MyOutlineViewSetup().applyTo(sourceList);
    EXPECT_TRUE(sourceList.selected.empty());
    EXPECT_EQ(capture.messages(), QStringList {QStringLiteral("-[MyOutlineViewSetup applyTo:] to be subclassed")});
}
