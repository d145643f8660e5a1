// Moving and inserting waypoints with the mouse: live feedback, snapping, one undoable change per gesture.
#include "MapTest.h"
#include "MyCommandRouter.h"
#include "MyFlightDataLayer.h"
#include "MyInsertMoveWayPointInteraction.h"
#include "MyInsertWayPointJob.h"
#include "MyLocalizedString.h"
#include "MyMoveWayPointJob.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyUndoManager.h"

#include <QAction>
#include <functional>

using namespace maptest;

namespace {

// A route across the visible area: its middle waypoint sits 50 pixels above the line between its neighbours.
const QPointF p0(1000, 16000);
const QPointF p1(1100, 16050);
const QPointF p2(1200, 16000);
// Empty map: far from every waypoint, leg, airport and the axis through p0 and p2.
const QPointF emptyPoint(1100, 16160);

class InsertMoveTest : public MapTest {
protected:
    InsertMoveTest() { route = addRoute(w().flightData(), {p0, p1, p2}); }

    std::shared_ptr<MyWayPoint> wp(int index) const { return route->wayPointArray().at(size_t(index)); }
    QPointF locationOf(const std::shared_ptr<MyWayPoint>& wayPoint) const
    {
        return viewPointOf(wayPoint->latitude(), wayPoint->longitude());
    }

    std::shared_ptr<MyRoute> route;
};

template <typename Job>
bool isA(const std::shared_ptr<MyEditJob>& job)
{
    return dynamic_cast<Job*>(job.get()) != nullptr;
}

} // namespace

TEST_F(InsertMoveTest, DragOntoEmptyMapIsOneMoveThatUndoRestores)
{
    const std::shared_ptr<MyWayPoint> moved = wp(1);
    const double latitude = moved->latitude();
    const double longitude = moved->longitude();
    const int steps = w().undoStepCount();

    w().dragFromTo(p1, emptyPoint);

    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(isA<MyMoveWayPointJob>(jobs[0]));
    EXPECT_EQ(jobs[0]->actionKey(), QStringLiteral("action-name-move-waypoint"));
    EXPECT_NEAR(moved->latitude(), latitudeOfY(emptyPoint.y()), 1e-12);
    EXPECT_NEAR(moved->longitude(), longitudeOfX(emptyPoint.x()), 1e-12);
    EXPECT_EQ(moved->name(), QStringLiteral("P1"));
    EXPECT_EQ(w().undoStepCount(), steps + 1);
    EXPECT_EQ(w().document().undoManager()->undoActionName(), MyLocalizedString(QStringLiteral("action-name-move-waypoint")));

    w().document().undoManager()->undo();
    EXPECT_EQ(moved->latitude(), latitude);
    EXPECT_EQ(moved->longitude(), longitude);
    EXPECT_EQ(route->wayPointArray().size(), 3u);
}

// The waypoint lands exactly on the airport and takes its name; both changes are one undo step.
TEST_F(InsertMoveTest, DragOntoAirportMovesAndRenamesInOneUndoStep)
{
    const std::shared_ptr<MyWayPoint> moved = wp(1);
    const double latitude = moved->latitude();
    const double longitude = moved->longitude();
    const int steps = w().undoStepCount();
    const MyAirportRecordPtr airport = MyAirportDatabase::sharedAirportDB()->findAirportWithICAOCode("LFXA");

    w().dragFromTo(p1, atlasAirportPoint + QPointF(3, -2));

    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(isA<MyMoveWayPointJob>(jobs[0]));
    EXPECT_TRUE(isA<MyRenameWayPointJob>(jobs[1]));
    EXPECT_EQ(moved->latitude(), airport->latitude());
    EXPECT_EQ(moved->longitude(), airport->longitude());
    EXPECT_EQ(moved->name(), airport->shortName());
    EXPECT_EQ(w().undoStepCount(), steps + 1);

    w().document().undoManager()->undo();
    EXPECT_EQ(moved->latitude(), latitude);
    EXPECT_EQ(moved->longitude(), longitude);
    EXPECT_EQ(moved->name(), QStringLiteral("P1"));
}

// Escape cancels the drag: later movements are ignored and the release runs no job.
TEST_F(InsertMoveTest, EscapeRestoresTheWayPointWithoutJob)
{
    const std::shared_ptr<MyWayPoint> moved = wp(1);
    const double latitude = moved->latitude();
    const double longitude = moved->longitude();
    const int steps = w().undoStepCount();

    w().hover(p1);
    w().press(p1);
    w().drag(p1 + QPointF(20, 40));
    w().drag(atlasAirportPoint);
    EXPECT_EQ(moved->name(), QStringLiteral("LFXA Short")); // live feedback while dragging
    w().keyPress(Qt::Key_Escape);
    EXPECT_EQ(moved->latitude(), latitude);
    w().drag(emptyPoint);
    w().release(emptyPoint);
    MapWindow::settle();

    EXPECT_TRUE(w().takeJobs().empty());
    EXPECT_EQ(moved->latitude(), latitude);
    EXPECT_EQ(moved->longitude(), longitude);
    EXPECT_EQ(moved->name(), QStringLiteral("P1"));
    EXPECT_EQ(w().undoStepCount(), steps);
}

// While a waypoint is dragged the route holds the gesture's live state, which no job expects: the Undo shortcut
// does nothing until the release, and the gesture ends in its one job.
TEST_F(InsertMoveTest, UndoShortcutDoesNothingDuringADrag)
{
    QAction undoItem(QStringLiteral("Undo"));
    undoItem.setShortcut(QKeySequence::Undo);
    MyCommandRouter::bindAction(&undoItem, "undo");
    w().view().window()->addAction(&undoItem);
    MyCommandRouter::setWindowDocument(w().view().window(), &w().document());
    w().dragFromTo(p1, emptyPoint);
    w().takeJobs();
    const int steps = w().undoStepCount();

    const QPointF onLeg = (p0 + emptyPoint) / 2;
    w().hover(onLeg);
    w().press(onLeg);
    w().drag(onLeg + QPointF(0, -40));
    w().keyPress(Qt::Key_Z, Qt::ControlModifier);
    w().keyRelease(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(route->wayPointArray().size(), 4u);
    EXPECT_NEAR(locationOf(wp(2)).y(), emptyPoint.y(), 1e-6) << "the move before the drag was undone";
    w().release(onLeg + QPointF(0, -40));
    MapWindow::settle();

    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(isA<MyInsertWayPointJob>(jobs[0]));
    EXPECT_EQ(w().undoStepCount(), steps + 1);
    ASSERT_EQ(route->wayPointArray().size(), 4u);
    EXPECT_EQ(route->wayPointArray()[2]->name(), QStringLiteral("P1"));

    // Once the gesture is over the shortcut works again.
    w().keyPress(Qt::Key_Z, Qt::ControlModifier);
    w().keyRelease(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(route->wayPointArray().size(), 3u);
    MyCommandRouter::setWindowDocument(w().view().window(), nullptr);
}

// Back into the dead zone before the release: the waypoint is where it was and nothing is recorded.
TEST_F(InsertMoveTest, DragBackIntoTheDeadZoneRunsNoJob)
{
    const double latitude = wp(1)->latitude();
    w().hover(p1);
    w().press(p1);
    w().drag(emptyPoint);
    w().drag(p1 + QPointF(5, 5));
    w().release(p1 + QPointF(5, 5));
    MapWindow::settle();
    EXPECT_TRUE(w().takeJobs().empty());
    EXPECT_EQ(wp(1)->latitude(), latitude);
}

// A gesture that ends without a job leaves the routes drawn as before it, in their order: the route it changed
// live is no longer drawn over the routes that follow it. Route B, after the gesture's route in the flight data,
// crosses its leg P1-P2; where both bands overlap, away from both tracks and arrowheads, B lies on top.
TEST_F(InsertMoveTest, GestureWithoutJobLeavesTheRoutesInTheirOrder)
{
    addRoute(w().flightData(), {{1170, 15850}, {1170, 16130}}, QStringLiteral("B"), 1);
    const QPointF overlap(1178, 16020);
    const auto pixel = [&] {
        MyMapViewV2& view = w().view();
        const QPoint widgetPoint = view.convertToWidgetPoint(overlap).toPoint();
        return view.grab(QRect(widgetPoint, QSize(1, 1))).toImage().pixelColor(0, 0);
    };
    const auto isSameColour = [](const QColor& before, const QColor& after) {
        return std::abs(before.red() - after.red()) <= 8 && std::abs(before.green() - after.green()) <= 8
            && std::abs(before.blue() - after.blue()) <= 8;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> gestures {
        {"escape",
         [&] {
             w().hover(p1);
             w().press(p1);
             w().drag(emptyPoint);
             w().keyPress(Qt::Key_Escape);
             w().release(emptyPoint);
         }},
        {"back into the dead zone",
         [&] {
             w().hover(p1);
             w().press(p1);
             w().drag(emptyPoint);
             w().drag(p1 + QPointF(5, 5));
             w().release(p1 + QPointF(5, 5));
         }},
        {"insertion onto a leg end", [&] { w().dragFromTo({1150, 16025}, p2 + QPointF(1, 1)); }},
    };
    const QColor before = pixel();
    for (const auto& [name, gesture] : gestures) {
        SCOPED_TRACE(name);
        layer().clearCache(); // as after a job: each gesture starts from the routes drawn in order
        gesture();
        MapWindow::settle();
        ASSERT_TRUE(w().takeJobs().empty());
        const QColor after = pixel();
        EXPECT_TRUE(isSameColour(before, after))
            << before.name().toStdString() << " became " << after.name().toStdString();
    }
}

// Dropped exactly onto a neighbour (the axis end snaps to it), the waypoint is deleted; with only two
// waypoints, the whole route.
TEST_F(InsertMoveTest, DropOntoNeighbourDeletesTheWayPoint)
{
    const std::shared_ptr<MyWayPoint> dropped = wp(1);
    w().dragFromTo(p1, p0 + QPointF(2, 1));

    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(isA<MyRemoveWayPointJob>(jobs[0]));
    EXPECT_EQ(jobs[0]->actionKey(), QStringLiteral("action-name-delete-waypoint"));
    ASSERT_EQ(route->wayPointArray().size(), 2u);
    EXPECT_EQ(route->wayPointArray()[0]->name(), QStringLiteral("P0"));
    EXPECT_EQ(route->wayPointArray()[1]->name(), QStringLiteral("P2"));

    w().document().undoManager()->undo();
    ASSERT_EQ(route->wayPointArray().size(), 3u);
    EXPECT_EQ(route->wayPointArray()[1], dropped);
    // Put back where it was before the drag, not where it was dropped.
    EXPECT_NEAR(locationOf(dropped).x(), p1.x(), 1e-6);
    EXPECT_NEAR(locationOf(dropped).y(), p1.y(), 1e-6);
}

TEST_F(InsertMoveTest, DropOntoNeighbourOfTwoWayPointRouteDeletesTheRoute)
{
    const std::shared_ptr<MyRoute> pair = addRoute(w().flightData(), {{1000, 16120}, {1150, 16120}}, QStringLiteral("Q"));
    w().dragFromTo({1150, 16120}, {1001, 16121});

    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(isA<MyRemoveRouteJob>(jobs[0]));
    EXPECT_EQ(jobs[0]->actionKey(), QStringLiteral("action-name-delete-route"));
    EXPECT_EQ(pair->flightData(), nullptr);
    EXPECT_EQ(w().flightData().routeArray().size(), 1u);

    w().document().undoManager()->undo();
    EXPECT_EQ(w().flightData().routeArray().size(), 2u);
    EXPECT_EQ(pair->wayPointArray().size(), 2u);
}

// A press and release in the dead zone only changes the selection: alone without Shift, toggled with it.
TEST_F(InsertMoveTest, ClickOnWayPointSelects)
{
    w().click(p0);
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({wp(0)}));
    w().click(p2, Qt::ShiftModifier);
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({wp(0), wp(2)}));
    w().click(p0, Qt::ShiftModifier);
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({wp(2)}));
    w().click(p1);
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({wp(1)}));
    // A selected waypoint clicked again without Shift stays the selection.
    w().click(p1);
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({wp(1)}));
    EXPECT_TRUE(w().takeJobs().empty());
}

// A click on a leg inserts an untitled waypoint at the foot of the perpendicular, and selects it.
TEST_F(InsertMoveTest, ClickOnLegInsertsAtTheFootPoint)
{
    const int steps = w().undoStepCount();
    // 6 pixels off the leg from p1 to p2 (direction (100, −50)), beside its middle (1150, 16025).
    const QPointF normal = QPointF(50, 100) / std::hypot(50.0, 100.0);
    w().click(QPointF(1150, 16025) + 6 * normal);

    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(isA<MyInsertWayPointJob>(jobs[0]));
    EXPECT_EQ(jobs[0]->actionKey(), QStringLiteral("action-name-insert-waypoint"));
    ASSERT_EQ(route->wayPointArray().size(), 4u);
    const std::shared_ptr<MyWayPoint> inserted = wp(2);
    EXPECT_EQ(inserted->name(), MyLocalizedString(QStringLiteral("waypoint-name-untitled-waypoint")));
    // The window point is whole pixels: the foot lies within a pixel of the leg's middle, on the leg.
    const QPointF at = locationOf(inserted);
    EXPECT_NEAR(at.x(), 1150, 1.0);
    EXPECT_NEAR(at.y(), 16025, 1.0);
    EXPECT_NEAR((at.x() - 1100) * 50 + (at.y() - 16050) * 100, 0, 1e-6); // on the line through p1 and p2
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({inserted}));
    EXPECT_EQ(w().undoStepCount(), steps + 1);

    w().document().undoManager()->undo();
    EXPECT_EQ(route->wayPointArray().size(), 3u);
}

TEST_F(InsertMoveTest, DragFromLegInsertsWhereReleased)
{
    w().dragFromTo({1050, 16025}, emptyPoint);
    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(isA<MyInsertWayPointJob>(jobs[0]));
    ASSERT_EQ(route->wayPointArray().size(), 4u);
    EXPECT_NEAR(locationOf(wp(1)).x(), emptyPoint.x(), 1e-6);
    EXPECT_NEAR(locationOf(wp(1)).y(), emptyPoint.y(), 1e-6);
    EXPECT_EQ(wp(2)->name(), QStringLiteral("P1"));
}

// Released exactly on one end of its leg (the axis end), the new waypoint is not inserted; Escape neither.
TEST_F(InsertMoveTest, InsertionOntoALegEndOrEscapedInsertsNothing)
{
    w().dragFromTo({1050, 16025}, p0 + QPointF(1, 1));
    EXPECT_TRUE(w().takeJobs().empty());
    EXPECT_EQ(route->wayPointArray().size(), 3u);

    w().hover({1050, 16025});
    w().press({1050, 16025});
    w().drag(emptyPoint);
    EXPECT_EQ(route->wayPointArray().size(), 4u); // live
    w().keyPress(Qt::Key_Escape);
    w().release(emptyPoint);
    MapWindow::settle();
    EXPECT_TRUE(w().takeJobs().empty());
    EXPECT_EQ(route->wayPointArray().size(), 3u);
}

// With Option (Alt) held only targets within 5 pixels snap: 8 pixels from the airport, the waypoint goes
// exactly under the mouse. Pressing and releasing the key re-evaluates the drag at once, without a movement.
TEST_F(InsertMoveTest, OptionDragSnapsOnlyAtShortRange)
{
    const QPointF nearAirport = atlasAirportPoint + QPointF(8, 0);
    w().hover(p1);
    w().press(p1);
    w().drag(emptyPoint);
    w().drag(nearAirport);
    EXPECT_EQ(wp(1)->name(), QStringLiteral("LFXA Short"));
    w().keyPress(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_NEAR(locationOf(wp(1)).x(), nearAirport.x(), 1e-6);
    EXPECT_NEAR(locationOf(wp(1)).y(), nearAirport.y(), 1e-6);
    EXPECT_EQ(wp(1)->name(), QStringLiteral("P1"));
    w().keyRelease(Qt::Key_Alt);
    EXPECT_EQ(wp(1)->name(), QStringLiteral("LFXA Short"));
    w().release(nearAirport);
    MapWindow::settle();
    EXPECT_EQ(w().takeJobs().size(), 2u);
}

// While the button is held the map's commands are refused, and the delete key only beeps.
TEST_F(InsertMoveTest, DuringADragMenusAreDisabledAndDeleteBeeps)
{
    layer().selectAll();
    QAction item(QStringLiteral("Select All"));
    MyCommandRouter::bindAction(&item, "selectAll");
    QAction zoomOut(QStringLiteral("Zoom Out"));
    MyCommandRouter::bindAction(&zoomOut, "actionZoomOut");
    EXPECT_TRUE(controller().validateMenuItem(&zoomOut));
    w().hover(p1);
    w().press(p1);
    w().drag(emptyPoint);
    EXPECT_FALSE(controller().validateMenuItem(&zoomOut));
    EXPECT_FALSE(controller().validateMenuItem(&item));
    w().keyPress(Qt::Key_Delete);
    EXPECT_EQ(beeps, 1);
    w().release(emptyPoint);
    MapWindow::settle();
    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(isA<MyMoveWayPointJob>(jobs[0]));
}
