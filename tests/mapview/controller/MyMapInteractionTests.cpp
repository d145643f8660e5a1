// The tools and their other interactions, driven by real events: drawing routes, scrolling by hand, zooming
// onto a rectangle and opening the atlas at an airport.
#include "MapTest.h"
#include "MyAutoModeController.h"
#include "MyCreateModeController.h"
#include "MyCreateRouteInteraction.h"
#include "MyFlightDataLayer.h"
#include "MyGoToAtlasInteraction.h"
#include "MyInsertMoveWayPointInteraction.h"
#include "MyInsertRouteJob.h"
#include "MyLocalizedString.h"
#include "MyPrecondition.h"
#include "MyScrollInteraction.h"
#include "MyToolbar.h"
#include "MyToolbarSegmentedControl.h"
#include "MyUndoManager.h"
#include "MyZoomInteraction.h"
#include "MyZoomModeController.h"

#include <QAbstractButton>
#include <QTest>
#include <functional>

using namespace maptest;

namespace {

const QPointF emptyPoint(1100, 16160);
const QPointF otherEmptyPoint(1250, 16120);

class InteractionTest : public MapTest {
protected:
    MyInteraction* currentInteraction() { return controller().autoModeController()->currentInteraction(); }
    MyAutoModeController& tool() { return *controller().autoModeController(); }
};

} // namespace

// From an airport to empty map with the selection tool: one undo step creating a two-waypoint route whose
// departure is the airport and whose destination is untitled and selected.
TEST_F(InteractionTest, DragFromAirportCreatesARoute)
{
    const int steps = w().undoStepCount();
    w().dragFromTo(otherAirportPoint, emptyPoint);

    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_TRUE(dynamic_cast<MyInsertRouteJob*>(jobs[0].get()));
    EXPECT_EQ(jobs[0]->actionKey(), QStringLiteral("action-name-create-route"));
    ASSERT_EQ(w().flightData().routeArray().size(), 1u);
    const std::shared_ptr<MyRoute> route = w().flightData().routeArray()[0];
    ASSERT_EQ(route->wayPointArray().size(), 2u);
    const MyAirportRecordPtr airport = MyAirportDatabase::sharedAirportDB()->findAirportWithICAOCode("EGXX");
    EXPECT_EQ(route->firstWayPoint()->name(), airport->shortName());
    EXPECT_EQ(route->firstWayPoint()->latitude(), airport->latitude());
    EXPECT_EQ(route->firstWayPoint()->longitude(), airport->longitude());
    EXPECT_EQ(route->lastWayPoint()->name(), MyLocalizedString(QStringLiteral("waypoint-name-untitled-destination")));
    EXPECT_NEAR(route->lastWayPoint()->latitude(), latitudeOfY(emptyPoint.y()), 1e-12);
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({route->lastWayPoint()}));
    EXPECT_EQ(w().undoStepCount(), steps + 1);

    w().document().undoManager()->undo();
    EXPECT_TRUE(w().flightData().routeArray().empty());
}

// The draw tool draws from a waypoint of another route, which keeps its own; then the selection tool is back.
TEST_F(InteractionTest, DrawToolStartsAtAWayPointThenReturnsToSelection)
{
    const std::shared_ptr<MyRoute> other = addRoute(w().flightData(), {{1000, 16000}, {1200, 16000}}, QStringLiteral("W"));
    controller().actionActivateDrawTool(nullptr);
    EXPECT_EQ(w().view().delegate(), controller().createModeController());
    EXPECT_EQ(w().toolbar->toolSegmentedControl()->selectedSegment(), 1);

    w().dragFromTo({1000, 16000}, emptyPoint);

    ASSERT_EQ(w().flightData().routeArray().size(), 2u);
    const std::shared_ptr<MyRoute> drawn = w().flightData().routeArray()[1];
    EXPECT_EQ(drawn->firstWayPoint()->name(), QStringLiteral("W0"));
    EXPECT_EQ(drawn->firstWayPoint()->latitude(), other->firstWayPoint()->latitude());
    EXPECT_EQ(other->wayPointArray().size(), 2u);
    EXPECT_EQ(w().view().delegate(), controller().autoModeController());
    EXPECT_EQ(w().toolbar->toolSegmentedControl()->selectedSegment(), 0);
}

// A route is drawn from empty map with the draw tool; its departure is untitled.
TEST_F(InteractionTest, DrawToolCreatesARouteFromEmptyMap)
{
    controller().actionActivateDrawTool(nullptr);
    w().dragFromTo(emptyPoint, otherEmptyPoint);
    ASSERT_EQ(w().flightData().routeArray().size(), 1u);
    const std::shared_ptr<MyRoute> drawn = w().flightData().routeArray()[0];
    EXPECT_EQ(drawn->firstWayPoint()->name(), MyLocalizedString(QStringLiteral("waypoint-name-untitled-departure")));
    EXPECT_NEAR(drawn->lastWayPoint()->longitude(), longitudeOfX(otherEmptyPoint.x()), 1e-12);
    // A press that never leaves the dead zone leaves the draw tool current.
    controller().actionActivateDrawTool(nullptr);
    w().click(emptyPoint);
    EXPECT_EQ(w().flightData().routeArray().size(), 1u);
    EXPECT_EQ(w().view().delegate(), controller().createModeController());
}

// Escape while drawing: the temporary route leaves no trace.
TEST_F(InteractionTest, EscapeWhileDrawingLeavesNoRoute)
{
    w().hover(otherAirportPoint);
    w().press(otherAirportPoint);
    w().drag(emptyPoint);
    EXPECT_EQ(w().flightData().routeArray().size(), 1u); // the route being drawn
    w().keyPress(Qt::Key_Escape);
    EXPECT_TRUE(w().flightData().routeArray().empty());
    w().drag(otherEmptyPoint);
    w().release(otherEmptyPoint);
    MapWindow::settle();
    EXPECT_TRUE(w().flightData().routeArray().empty());
    EXPECT_TRUE(w().takeJobs().empty());
}

// The chart follows the hand; a press on empty map clears the selection even without a movement.
TEST_F(InteractionTest, DragOnEmptyMapScrollsAndPressClearsSelection)
{
    addRoute(w().flightData(), {{1000, 16000}, {1200, 16000}});
    layer().selectAll();
    w().click(emptyPoint);
    EXPECT_TRUE(layer().selectedWayPointArray().empty());

    const QRectF before = w().view().visibleRect();
    w().hover(emptyPoint);
    EXPECT_EQ(currentInteraction(), tool().scrollInteraction());
    w().press(emptyPoint);
    // The mouse goes 40 pixels left and 30 pixels down in the window: the view shows what lay 40 to the right
    // and 30 above.
    const QPoint start = w().windowPoint(emptyPoint);
    QTest::mouseMove(w().view().window()->windowHandle(), start + QPoint(-20, 15));
    QTest::mouseMove(w().view().window()->windowHandle(), start + QPoint(-40, 30));
    QTest::mouseRelease(w().view().window()->windowHandle(), Qt::LeftButton, {}, start + QPoint(-40, 30));
    MapWindow::settle();
    const QRectF after = w().view().visibleRect();
    EXPECT_EQ(after.topLeft() - before.topLeft(), QPointF(40, 30));
    EXPECT_TRUE(w().takeJobs().empty());
}

// The zoom tool: the rectangle dragged in either direction is shown as large as the visible area allows, at
// most at full resolution, with its centre in the middle; the selection tool is current again afterwards.
TEST_F(InteractionTest, ZoomToolZoomsOntoTheDraggedRectangle)
{
    float zoomLevels[2] = {};
    QPointF centers[2];
    for (int i = 0; i < 2; ++i) {
        controller().setZoomLevel(0.25f);
        controller().scrollToLatitude(latitudeOfY(16000), longitudeOfX(1100));
        const QRectF visible = w().view().visibleRect();
        // A 400 × 250 rectangle inside the visible area, in view points at this zoom.
        const QPointF corner1 = visible.topLeft() + QPointF(50, 40);
        const QPointF corner2 = corner1 + QPointF(400, 250);
        controller().actionActivateZoomTool(nullptr);
        if (i == 0)
            w().dragFromTo(corner1, corner2);
        else
            w().dragFromTo(corner2, corner1);
        zoomLevels[i] = controller().zoomLevel();
        double latitude = 0;
        double longitude = 0;
        controller().computeCenterLatitude(latitude, longitude);
        centers[i] = viewPointOf(latitude, longitude);
        const double expected = std::min(1.0, 0.25 * std::min(visible.width() / 400, visible.height() / 250));
        EXPECT_NEAR(zoomLevels[i], expected, 1e-6) << i;
        // The rectangle's centre, in chart pixels at full resolution.
        const QPointF rectCenter = (corner1 + QPointF(200, 125)) / 0.25;
        EXPECT_NEAR(centers[i].x(), rectCenter.x(), 2 / zoomLevels[i]) << i;
        EXPECT_NEAR(centers[i].y(), rectCenter.y(), 2 / zoomLevels[i]) << i;
        EXPECT_EQ(w().view().delegate(), controller().autoModeController());
    }
    EXPECT_EQ(zoomLevels[0], zoomLevels[1]);

    // A small rectangle never zooms beyond full resolution.
    controller().actionActivateZoomTool(nullptr);
    const QPointF from = w().view().visibleRect().center();
    w().dragFromTo(from, from + QPointF(20, 10));
    EXPECT_EQ(controller().zoomLevel(), 1.0f);
}

// Control (the original's Command) over an airport of the atlas chooses the atlas, and the press opens it there;
// without Control, or over an airport the atlas does not list, the airport starts a route.
TEST_F(InteractionTest, ControlClickOnAtlasAirportOpensTheAtlas)
{
    w().hover(atlasAirportPoint);
    EXPECT_EQ(currentInteraction(), tool().createRouteInteraction());
    w().keyPress(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(currentInteraction(), tool().goToAtlasInteraction());
    EXPECT_EQ(w().footerLabel->text(), MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-show-airport-in-atlas")),
                                                           {QStringLiteral("LFXA Short")}));
    w().press(atlasAirportPoint, Qt::ControlModifier);
    EXPECT_EQ(appDelegate.atlasCodes, std::vector<QString>({QStringLiteral("LFXA")}));
    w().release(atlasAirportPoint);
    MapWindow::settle();
    EXPECT_TRUE(w().flightData().routeArray().empty());

    w().hover(otherAirportPoint);
    EXPECT_EQ(currentInteraction(), tool().createRouteInteraction());
    w().keyRelease(Qt::Key_Control);
    EXPECT_EQ(appDelegate.atlasCodes.size(), 1u);
}

// Option (Alt) held over a waypoint 10 pixels away picks nothing (short range); releasing it picks the waypoint
// again, without a movement. The same when snapping is switched off.
TEST_F(InteractionTest, ShortRangeHoverPicksOnlyWithinFivePixels)
{
    addRoute(w().flightData(), {{1000, 16000}, {1000, 15800}});
    const QPointF mouse(1010, 16000);
    w().hover(mouse);
    EXPECT_EQ(currentInteraction(), tool().insertMoveWayPointInteraction());
    w().keyPress(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(currentInteraction(), tool().scrollInteraction());
    w().keyRelease(Qt::Key_Alt);
    EXPECT_EQ(currentInteraction(), tool().insertMoveWayPointInteraction());

    controller().actionToggleSnapping(nullptr);
    w().hover(mouse + QPointF(0, -1));
    EXPECT_EQ(currentInteraction(), tool().scrollInteraction());
    w().hover({1003, 16000});
    EXPECT_EQ(currentInteraction(), tool().insertMoveWayPointInteraction());
}

// The mouse leaving the map clears the interaction and the footer; coming back picks anew.
TEST_F(InteractionTest, LeavingTheMapClearsTheInteraction)
{
    w().hover(emptyPoint);
    EXPECT_FALSE(w().footerLabel->text().isEmpty());
    QTest::mouseMove(w().view().window()->windowHandle(), MapWindow::outsidePoint());
    EXPECT_EQ(currentInteraction(), nullptr);
    EXPECT_TRUE(w().footerLabel->text().isEmpty());
    w().hover(otherAirportPoint);
    EXPECT_EQ(currentInteraction(), tool().createRouteInteraction());
    EXPECT_TRUE(w().footerLabel->text().endsWith(QStringLiteral(" - EGXX Short")));
}

// The toolbar's tool selector reaches the map view controller.
TEST_F(InteractionTest, ToolSelectorChangesTheTool)
{
    auto* button = w().toolbar->toolSegmentedControl()->findChildren<QAbstractButton*>().at(2);
    button->click();
    EXPECT_EQ(w().view().delegate(), controller().zoomModeController());
    w().toolbar->toolSegmentedControl()->findChildren<QAbstractButton*>().at(0)->click();
    EXPECT_EQ(w().view().delegate(), controller().autoModeController());
}

// A real click on the selector reaches the map view controller, which follows the focused map view in the command
// chain; the map keeps the focus, and its keys still reach the controller.
TEST_F(InteractionTest, ClickOnTheToolSelectorReachesTheMapViewController)
{
    ASSERT_TRUE(w().view().hasFocus());
    const QList<QAbstractButton*> segments = w().toolbar->toolSegmentedControl()->findChildren<QAbstractButton*>();
    QTest::mouseClick(segments.at(1), Qt::LeftButton);
    EXPECT_EQ(w().view().delegate(), controller().createModeController());
    EXPECT_EQ(w().toolbar->toolSegmentedControl()->selectedSegment(), 1);
    EXPECT_TRUE(w().view().hasFocus());
    QTest::mouseClick(segments.at(2), Qt::LeftButton);
    EXPECT_EQ(w().view().delegate(), controller().zoomModeController());
    QTest::mouseClick(segments.at(0), Qt::LeftButton);
    EXPECT_EQ(w().view().delegate(), controller().autoModeController());
}

// Every interaction works through its map view controller from its first call on: one made without any is refused
// where it is made, not at the first hover.
TEST(MyInteraction, IsRefusedWithoutAController)
{
    const std::vector<std::pair<const char*, std::function<void()>>> makers {
        {"base", [] { MyInteraction interaction(nullptr); }},
        {"create route", [] { MyCreateRouteInteraction interaction(nullptr); }},
        {"insert and move", [] { MyInsertMoveWayPointInteraction interaction(nullptr); }},
        {"scroll", [] { MyScrollInteraction interaction(nullptr); }},
        {"zoom", [] { MyZoomInteraction interaction(nullptr); }},
        {"atlas", [] { MyGoToAtlasInteraction interaction(nullptr); }},
    };
    for (const auto& [kind, make] : makers)
        EXPECT_THROW(make(), MyPreconditionError) << kind;
}
