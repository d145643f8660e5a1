/*
 * Drives the source list of a real document window with mouse clicks and document jobs, and checks
 * which rows exist, which item is selected and which pane shows. The fixture installs the delegate
 * services first, then makes a document; a test adds its routes, opens the window and reaches the
 * controllers through the window's contents. Jobs change the flight data, and the Pages group is
 * read back either as text keys or as item pointers, which tell a kept item from a new one. Saved
 * selections travel the other way: a setup object is taken from the controller, or applied to it.
 */
#include "../FakeMapEntry.h"
#include "../ShellTestFixtures.h"
#include "MyChangeDocumentMaskJob.h"
#include "MyChangeFormLayoutJob.h"
#include "MyDataOutlineItem.h"
#include "MyDataViewController.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormLayoutCatalog.h"
#include "MyGroupOutlineItem.h"
#include "MyInsertRouteJob.h"
#include "MyInsertWayPointJob.h"
#include "MyLog.h"
#include "MyLogPageOutlineItem.h"
#include "MyMapDatabase.h"
#include "MyMapOutlineItem.h"
#include "MyMapViewControllerV2.h"
#include "MyMapStatusViewController.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyOutlineViewSetup.h"
#include "MyPageView.h"
#include "MyPageViewController.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRouteTableController.h"
#include "MyRoutePath.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "TestSupport.h"

#include <QMainWindow>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// The application delegate as far as a document window needs it: the log-form models and the window's contents.
class WindowServices : public MyAppDelegateServices {
public:
    // The forms are those of the program's own catalogue, so the page counts below depend on the
    // real capacity of a form and not on a number made up for the tests.
    QList<const MyFormLayout*> formLayoutArray() const override { return MyFormLayoutArray(); }
    const MyFormLayout* formLayoutWithTitle(const QString& title) const override { return MyFormLayoutWithTitle(title); }
    QString identifierOfFormLayout(const MyFormLayout* formLayout) const override { return formLayout->identifier(); }
    const MyFormLayout* fallbackFormLayout() const override { return MyFallbackFormLayout(); }
    void loadDocumentWindow(MyDocument* document, QMainWindow* window) override
    {
        // These are the contents that openWindow() finds again from the window with
        // MyDocumentWindowContents::of.
        MyDocumentWindowContents::load(document, window);
    }
};

// The order of the members matters: services is built before installed, which refers to it, and is
// destroyed after it. The document comes last because it may ask the delegate for forms.
class SourceListTest : public ::testing::Test {
protected:
    WindowServices services;
    InstalledAppDelegate installed {services};
    std::unique_ptr<MyDocument> document = std::make_unique<MyDocument>();
    // Null until openWindow() has run; the accessors below go through it without a check, so a
    // test opens the window before it uses them.
    MyDocumentWindowContents* contents = nullptr;

    // Closes the document while the delegate services are still installed; contents must not be
    // used after this.
    void TearDown() override { document.reset(); }

    // In the mask, bit 1 asks for the forward pages (direction 0) and bit 2 for the return pages
    // (direction 1). The default of 15 has both bits set, so a short route gets two pages.
    std::shared_ptr<MyRoute> addRoute(const QStringList& names, uint32_t mask = 15)
    {
        auto route = makeRoute(names);
        route->setAssociatedDocuments(mask);
        route->addToFlightData(*document->flightData());
        return route;
    }
    // Returns nothing, as the ASSERT macros leave the function with a plain return. Routes added
    // before this call are in the list from the start; later changes go through jobs.
    void openWindow()
    {
        document->showWindows();
        ASSERT_TRUE(QTest::qWaitForWindowActive(document->window()));
        contents = MyDocumentWindowContents::of(document->window());
        ASSERT_TRUE(contents);
    }

    MyOutlineViewController* controller() { return contents->outlineViewController(); }
    MyOutlineView* outline() { return contents->outlineView(); }
    QWidget* shownPane() { return contents->tabView()->currentWidget(); }
    QModelIndex rowOf(MyOutlineItem* item) { return controller()->outlineModel()->indexOfItem(item); }
    void click(MyOutlineItem* item)
    {
        // visualRect is in the coordinates of the viewport, so the click is sent to the viewport
        // and not to the view. A row inside a collapsed group has no valid rectangle, and the
        // assertion stops the click there.
        const QRect rect = outline()->visualRect(rowOf(item));
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QStringList names(MyGroupOutlineItem* group)
    {
        QStringList list;
        for (const auto& child : group->childArray())
            list << child->name();
        return list;
    }
    // Raw pointers to items that the controller's tree keeps. After a job that removes pages,
    // pointers taken earlier may be compared but not followed unless their page stayed.
    QList<MyOutlineItem*> pages() { return controller()->pageItems(); }
    // Each page item as "route's first waypoint/direction/page index".
    QStringList pageKeys()
    {
        QStringList keys;
        for (MyOutlineItem* item : pages()) {
            auto* page = qobject_cast<MyLogPageOutlineItem*>(item);
            keys << QStringLiteral("%1/%2/%3")
                        .arg(page->routePath()->route()->firstWayPoint()->name())
                        .arg(page->routePath()->direction())
                        .arg(page->routePageIndex());
        }
        return keys;
    }
    // Asked of the document's current form, so the long routes of the tests grow with it when the
    // default form changes.
    int capacity() { return document->formLayout()->wayPointCapacity(); }
    // Lets pending events run, as they would between two actions of a user.
    void endEvent() { QCoreApplication::processEvents(); }
};

} // namespace

// The root holds three groups, Maps, Data and Pages, even when there is nothing to put in the last
// one.
TEST_F(SourceListTest, ADocumentWithoutRoutesShowsMapsDataAndNoPage)
{
    openWindow();
    MyGroupOutlineItem* root = controller()->rootItem();
    ASSERT_EQ(root->childArray().size(), 3u);
    const MyMapDatabase& maps = MyMapDatabase::sharedMapDatabase();
    EXPECT_EQ(names(controller()->mapGroupItem()),
              QStringList({maps.builtinMapEntry()->name(), maps.ignVFRECWMapEntry()->name(),
                           maps.cartabossyMapEntry()->name(), maps.swissICAOMapEntry()->name()}));
    EXPECT_EQ(names(controller()->dataGroupItem()), QStringList({"Routes and Waypoints"}));
    EXPECT_TRUE(controller()->pageGroupItem()->childArray().empty());
    EXPECT_EQ(controller()->mapGroupItem()->name(), "MAPS");

    // The built-in map is selected; without a map pane its status shows.
    EXPECT_EQ(controller()->selectedItem(), controller()->builtinMapItem());
    EXPECT_EQ(shownPane(), contents->mapStatusViewController()->tabViewItem());

    // Groups are headings: never selected; Maps and Data cannot be closed, Pages can.
    click(controller()->dataGroupItem());
    EXPECT_EQ(controller()->selectedItem(), controller()->builtinMapItem());
    EXPECT_TRUE(outline()->shouldHideDisclosureTriangle(rowOf(controller()->mapGroupItem())));
    EXPECT_TRUE(outline()->shouldHideDisclosureTriangle(rowOf(controller()->dataGroupItem())));
    EXPECT_FALSE(outline()->shouldHideDisclosureTriangle(rowOf(controller()->pageGroupItem())));
    EXPECT_FALSE(outline()->shouldHideDisclosureTriangle(rowOf(controller()->builtinMapItem())));
    // Collapsing from code goes round the hidden triangle, so this checks that the view itself
    // refuses to close the group.
    outline()->collapse(rowOf(controller()->mapGroupItem()));
    EXPECT_TRUE(outline()->isExpanded(rowOf(controller()->mapGroupItem())));

    // The Data item shows the route data.
    click(controller()->routeTableDataItem());
    EXPECT_EQ(shownPane(), contents->dataViewController()->tabViewItem());
    auto setup = std::dynamic_pointer_cast<MyDataOutlineViewSetup>(controller()->currentSetup());
    ASSERT_TRUE(setup);
    // With no route in the document there is none to select, and the setup says so with -1.
    EXPECT_EQ(setup->selectedRouteIndex(), -1);
}

// Forward pages then return pages, route by route, as each route's mask asks; a route of one waypoint has none.
TEST_F(SourceListTest, PagesFollowTheRoutesAndTheirLogMasks)
{
    // Mask 15 gives A both directions, 0 gives B no page, 2 gives C its return page alone. D asks
    // for both with 3 but has one waypoint, thus no leg to print.
    addRoute({"A", "A2", "A3"}, 15);
    addRoute({"B", "B2"}, 0);
    addRoute({"C", "C2"}, 2);
    addRoute({"D"}, 3);
    QStringList longRoute {"E"};
    for (int i = 1; i < capacity() + 3; ++i)
        longRoute << QStringLiteral("E%1").arg(i);
    // Mask 1 leaves out the return pages, so the two entries for E differ by page index and not by
    // direction.
    addRoute(longRoute, 1);
    openWindow();
    // capacity + 2 waypoints: ceil((capacity + 1) / (capacity - 1)) = 2 pages.
    EXPECT_EQ(pageKeys(), QStringList({"A/0/0", "A/1/0", "C/1/0", "E/0/0", "E/0/1"}));
    // A page is named after the ends of its route in the direction flown: A2 in the middle is left
    // out, and the return page swaps A and A3.
    EXPECT_EQ(pages().first()->name(), QStringLiteral("A \u2794 A3"));
    EXPECT_EQ(pages()[1]->name(), QStringLiteral("A3 \u2794 A"));
}

TEST_F(SourceListTest, RouteJobsRebuildThePagesKeepingTheItemsOfRoutesThatStay)
{
    const auto a = addRoute({"A", "A2"});
    const auto b = addRoute({"B", "B2"});
    openWindow();
    // Four items: 0 and 1 are A's forward and return pages, 2 and 3 are B's. The checks below
    // follow these pointers as their positions change.
    const QList<MyOutlineItem*> before = pages();
    ASSERT_EQ(pageKeys(), QStringList({"A/0/0", "A/1/0", "B/0/0", "B/1/0"}));

    // A page shown: the rebuild clears the page view, even though that page is kept.
    click(before[2]);
    EXPECT_EQ(contents->pageViewController()->outlineItem(), before[2]);
    EXPECT_EQ(shownPane(), contents->pageViewController()->tabViewItem());

    auto insert = std::make_shared<MyInsertRouteJob>();
    insert->setRoute(makeRoute({"C", "C2"}));
    // Index 1 puts C between A and B, so B's pages move from positions 2 and 3 to 4 and 5 while
    // their items stay the same objects.
    insert->setRouteIndex(1);
    document->runJob(insert);
    EXPECT_EQ(pageKeys(), QStringList({"A/0/0", "A/1/0", "C/0/0", "C/1/0", "B/0/0", "B/1/0"}));
    EXPECT_EQ(pages()[0], before[0]);
    EXPECT_EQ(pages()[1], before[1]);
    EXPECT_EQ(pages()[4], before[2]);
    EXPECT_EQ(pages()[5], before[3]);
    EXPECT_EQ(contents->pageViewController()->outlineItem(), nullptr);
    // Selecting the page again shows it.
    click(pages()[4]);
    EXPECT_EQ(contents->pageViewController()->outlineItem(), before[2]);

    auto remove = std::make_shared<MyRemoveRouteJob>();
    remove->setRouteSet({a});
    document->runJob(remove);
    EXPECT_EQ(pageKeys(), QStringList({"C/0/0", "C/1/0", "B/0/0", "B/1/0"}));

    auto mask = std::make_shared<MyChangeDocumentMaskJob>();
    mask->setRoute(b);
    // Mask 2 drops B's forward page and keeps the return page, which must still be the item first
    // seen at position 3.
    mask->setNewDocumentMask(2);
    document->runJob(mask);
    EXPECT_EQ(pageKeys(), QStringList({"C/0/0", "C/1/0", "B/1/0"}));
    EXPECT_EQ(pages()[2], before[3]);
}

// Waypoint jobs show the new names without making new items; when they change the number of pages that a route
// needs, the Pages group follows, keeping the items of the pages that stay.
TEST_F(SourceListTest, WaypointJobsKeepThePagesInStep)
{
    // One direction only, so a second page can come from the number of waypoints alone.
    const auto a = addRoute({"A", "A2"}, 1);
    openWindow();
    const QList<MyOutlineItem*> before = pages();
    ASSERT_EQ(before.size(), 1);

    auto rename = std::make_shared<MyRenameWayPointJob>();
    rename->setWayPoint(a->lastWayPoint());
    rename->setNewName(QStringLiteral("Annecy"));
    document->runJob(rename);
    EXPECT_EQ(pages(), before);
    // Read through the model, as the view does: the kept item must give the new name of the last
    // waypoint.
    EXPECT_EQ(rowOf(before[0]).data().toString(), QStringLiteral("A \u2794 Annecy"));

    // Enough waypoints for a second page: it comes at once, after the first one, which stays.
    auto insert = std::make_shared<MyInsertWayPointJob>();
    // The waypoints, their parent routes and their indexes are parallel arrays, one entry of each
    // per insertion. Index 1 keeps A first and A2 last, so the page's end points do not change.
    // With a capacity of 10, the route grows from 2 to 12 waypoints.
    MyWayPointArray added;
    std::vector<uint64_t> indexes;
    for (int i = 0; i < capacity(); ++i) {
        added.push_back(std::make_shared<MyWayPoint>(QStringLiteral("X%1").arg(i), 0.8, 0.1));
        indexes.push_back(1);
    }
    insert->setWayPointArray(added);
    insert->setParentRouteArray(MyRouteArray(added.size(), a));
    insert->setWayPointIndexArray(indexes);
    document->runJob(insert);
    EXPECT_EQ(pageKeys(), QStringList({"A/0/0", "A/0/1"}));
    EXPECT_EQ(pages().first(), before[0]);

    // One waypoint less still needs both pages; all of them less, one.
    auto remove = std::make_shared<MyRemoveWayPointJob>();
    // With a capacity of 10 this leaves 11 waypoints, still one too many for a single page.
    remove->setWayPointSet({added.front()});
    document->runJob(remove);
    EXPECT_EQ(pageKeys(), QStringList({"A/0/0", "A/0/1"}));
    remove = std::make_shared<MyRemoveWayPointJob>();
    // Takes out the rest of the added waypoints, which leaves A and A2 and the very item the test
    // began with.
    remove->setWayPointSet({added.begin() + 1, added.end()});
    document->runJob(remove);
    EXPECT_EQ(pages(), before);
}

// Undoing a log-form change made from a page, while another item is selected, selects that page again; the
// change itself never moves the selection.
TEST_F(SourceListTest, UndoingAFormChangeSelectsItsPage)
{
    addRoute({"A", "A2"}, 1);
    openWindow();
    MyOutlineItem* page = pages().first();
    // Moves the selection off the page, so that the undo has something to bring back.
    click(controller()->routeTableDataItem());
    auto change = std::make_shared<MyChangeFormLayoutJob>();
    change->setNewFormLayoutId(MyFormLayoutArray().last()->identifier());
    // The creator is what ties the job to the page: undoing selects this item.
    change->setCreator(page);
    change->setActionKey(QStringLiteral("action-name-change-log-form-layout"));
    document->runJob(change);
    EXPECT_EQ(controller()->selectedItem(), controller()->routeTableDataItem());
    endEvent();
    document->undoManager()->undo();
    EXPECT_EQ(controller()->selectedItem(), page);
    EXPECT_EQ(contents->pageViewController()->outlineItem(), page);

    // While the page is shown, a new log form lays it out again.
    document->undoManager()->redo();
    EXPECT_EQ(document->formLayout(), MyFormLayoutArray().last());
    EXPECT_EQ(contents->pageViewController()->outlineItem(), page);
}

// The map item switches from the status pane to the map as its chart source mounts, without the user.
TEST_F(SourceListTest, MapItemFollowsItsChartSourceMount)
{
    openWindow();
    MyMapViewControllerV2* map = contents->mapViewController();
    auto entry = FakeMapEntry::create(QStringLiteral("Test chart"));
    entry->willSucceed = true;
    // The closed gate holds the mount halfway, so the pane can be examined while the chart is
    // still mounting.
    entry->closeGate();
    MyMapOutlineItem* item = controller()->builtinMapItem();
    item->setMapEntry(entry);
    // The built-in map is selected when the window opens. Going to another item first makes the
    // next click a real change of selection, which sets up the pane with the new entry.
    click(controller()->routeTableDataItem());
    click(item);
    EXPECT_EQ(shownPane(), contents->mapStatusViewController()->tabViewItem());
    EXPECT_EQ(contents->mapStatusViewController()->statusTextField()->text(), "Mounting Test chart");

    // With false the call returns before the mount is finished, hence the waits that follow.
    entry->mount(false);
    ASSERT_TRUE(test::waitUntil([&] { return contents->mapStatusViewController()->progressIndicator()->isVisible(); }));
    EXPECT_TRUE(item->stateImage().isNull());
    entry->openGate();
    // No click comes between the opening of the gate and this wait: the end of the mount alone
    // must bring the map pane.
    ASSERT_TRUE(test::waitUntil([&] { return map->currentOutlineItem() == item; }));
    EXPECT_EQ(shownPane(), map->tabViewItem());
    EXPECT_EQ(contents->document()->toolbar()->textFieldTarget(), map);
    EXPECT_EQ(entry->mountState(), MyMountStateMounted);
    EXPECT_EQ(rowOf(item).data().toString(), "Test chart");
    auto setup = std::dynamic_pointer_cast<MyMapOutlineViewSetup>(controller()->currentSetup());
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->mapName(), "Test chart");

    // A mount that fails leaves the status pane and the warning image.
    auto failing = FakeMapEntry::create(QStringLiteral("Broken chart"));
    failing->willSucceed = false;
    // The second chart of the Maps group, so the built-in item keeps its mounted entry.
    MyMapOutlineItem* other = qobject_cast<MyMapOutlineItem*>(controller()->mapGroupItem()->childArray()[1].get());
    other->setMapEntry(failing);
    click(other);
    failing->mount(false);
    ASSERT_TRUE(test::waitUntil([&] {
        return contents->mapStatusViewController()->statusTextField()->text() == "Broken chart failed";
    }));
    EXPECT_EQ(shownPane(), contents->mapStatusViewController()->tabViewItem());
    EXPECT_FALSE(other->stateImage().isNull());
    // The same row 1 asked through the model: the state column must hand the warning image to the
    // view.
    EXPECT_FALSE(controller()->outlineModel()->index(1, MyOutlineViewModel::StateColumn, rowOf(controller()->mapGroupItem()))
                     .data(Qt::DecorationRole)
                     .isNull());
}

// What the window saves, and how a saved state comes back.
TEST_F(SourceListTest, SavedWindowStateSelectsThePaneAgain)
{
    addRoute({"A", "A2"});
    addRoute({"B", "B2"});
    addRoute({"C", "C2"});
    openWindow();
    // Three routes of two pages each: position 3 is B's return page, after A's two and B's forward
    // one.
    click(pages()[3]);
    auto page = std::dynamic_pointer_cast<MyPageOutlineViewSetup>(controller()->currentSetup());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->selectedPageIndex(), 3);

    // Through the document file: a document saved on a page reopens on it.
    std::optional<MyError> error;
    const QByteArray data = document->dataOfType(QStringLiteral("VentrelDocumentType"), error);
    ASSERT_FALSE(error);
    MyDocument reopened;
    ASSERT_TRUE(reopened.readFromData(data, QStringLiteral("VentrelDocumentType"), error));
    reopened.showWindows();
    MyDocumentWindowContents* reopenedContents = MyDocumentWindowContents::of(reopened.window());
    ASSERT_TRUE(reopenedContents);
    MyOutlineViewController* restored = reopenedContents->outlineViewController();
    // The reopened document has items of its own, so the page is compared by position within its
    // own list.
    EXPECT_EQ(restored->selectedItem(), restored->pageItems()[3]);
    EXPECT_EQ(reopenedContents->pageViewController()->outlineItem(), restored->pageItems()[3]);

    // Route data with its route.
    MyDataOutlineViewSetup(1).applyTo(*controller());
    EXPECT_EQ(controller()->selectedItem(), controller()->routeTableDataItem());
    EXPECT_EQ(contents->dataViewController()->checkPointTableController()->route(), document->flightData()->routeArray()[1]);
    auto data2 = std::dynamic_pointer_cast<MyDataOutlineViewSetup>(controller()->currentSetup());
    ASSERT_TRUE(data2);
    EXPECT_EQ(data2->selectedRouteIndex(), 1);

    // A chart by name, with its centre and zoom; an unknown one gives the built-in map.
    const QString cartabossy = MyMapDatabase::sharedMapDatabase().cartabossyMapEntry()->name();
    MyMapOutlineViewSetup(cartabossy, 0.8, 0.1, 0.5f).applyTo(*controller());
    auto* map = qobject_cast<MyMapOutlineItem*>(controller()->selectedItem());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->name(), cartabossy);
    // Exact comparison is right here, as the value is stored and read back without arithmetic.
    EXPECT_EQ(map->cachedCenterLatitude(), 0.8);
    EXPECT_EQ(map->cachedZoomLevel(), 0.5f);
    auto mapSetup = std::dynamic_pointer_cast<MyMapOutlineViewSetup>(controller()->currentSetup());
    ASSERT_TRUE(mapSetup);
    EXPECT_EQ(mapSetup->mapName(), cartabossy);
    EXPECT_EQ(mapSetup->centerLongitude(), 0.1);
    MyMapOutlineViewSetup(QStringLiteral("No such chart"), 0.7, 0.2, 0.25f).applyTo(*controller());
    EXPECT_EQ(controller()->selectedItem(), controller()->builtinMapItem());
    // The built-in map takes over the centre that was saved for the unknown chart.
    EXPECT_EQ(controller()->builtinMapItem()->cachedCenterLongitude(), 0.2);

    // A page that is no longer there: the built-in map, with a diagnostic.
    click(pages()[0]);
    MyLogCapture log;
    // Six pages have the indexes 0 to 5, so 6 is the first one past the end.
    MyPageOutlineViewSetup(6).applyTo(*controller());
    EXPECT_EQ(controller()->selectedItem(), controller()->builtinMapItem());
    EXPECT_EQ(log.count("-[MyPageOutlineViewSetup applyTo:] failed to retrieve page item for index 6"), 1);
}

// Requests that cannot be met leave the selection alone or give an empty answer; the unknown
// column and the missing selection are also logged, once each.
TEST_F(SourceListTest, ItemsInAClosedGroupAndUnexpectedQuestions)
{
    addRoute({"A", "A2"});
    openWindow();
    click(controller()->routeTableDataItem());
    outline()->collapse(rowOf(controller()->pageGroupItem()));
    // The page's row is hidden in the collapsed group, so selecting it has no effect and the Data
    // item stays selected.
    controller()->selectItem(pages().first());
    EXPECT_EQ(controller()->selectedItem(), controller()->routeTableDataItem());

    MyLogCapture log;
    EXPECT_FALSE(controller()->outlineViewObjectValueForTableColumn(7, pages().first()).isValid());
    EXPECT_EQ(log.count("ignored unexpected table column 7"), 1);
    outline()->selectionModel()->clearSelection();
    EXPECT_EQ(controller()->currentSetup(), nullptr);
    EXPECT_EQ(log.count("-[MyOutlineViewController currentSetup] ignored unexpected MyOutlineViewItem subclass"), 1);
    // The search itself gives null for an unknown name; falling back to the built-in map belongs
    // to applying a map setup.
    EXPECT_EQ(controller()->searchForMapItem(QStringLiteral("No such chart")), nullptr);
}
