/*
 * Exercises the route layer's waypoint selection without drawing: when it notifies, the order it
 * keeps, what of it can be deleted, its common colour, and how it recovers after the data changed.
 * Each test builds its own scene, changes the selection through the layer or the routes directly,
 * and compares the resulting arrays, sets and counts. Since selections, routes and waypoints refer
 * to shared objects, expectations are written with the very pointers the routes hold.
 */
#include "MapTestScene.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace maptest;

namespace {

std::shared_ptr<MyRoute> fivePointRoute(MyFlightData& flightData, unsigned colorIndex = 0)
{
    return addRoute(flightData, {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}}, colorIndex);
}

} // namespace

TEST(MyFlightDataLayerSelection, EveryChangeNotifiesWithTheLayer)
{
    Scene scene;
    auto route = fivePointRoute(*scene.flightData);
    auto first = route->firstWayPoint();
    // Connected after the route is added, so the counts below cover the selection calls alone;
    // they accumulate through the test.
    QSignalSpy spy(scene.layer.get(), &MyFlightDataLayer::flightDataLayerNotification);

    scene.layer->selectWayPoint(first);
    scene.layer->selectWayPoint(first); // already selected: nothing
    scene.layer->unselectWayPoint(route->lastWayPoint()); // not selected: nothing
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<MyFlightDataLayer*>(), scene.layer.get());

    scene.layer->unselectWayPoint(first);
    scene.layer->unselectAll(); // already empty: nothing
    EXPECT_EQ(spy.count(), 2);
    scene.layer->selectAll();
    scene.layer->selectAll(); // notifies even when nothing changed
    scene.layer->reconcileSelectedWayPointArray();
    // The select and unselect above gave 2; two calls of selectAll and one reconcile, which finds
    // nothing invalid, add 3.
    EXPECT_EQ(spy.count(), 5);
    scene.layer->unselectAll();
    EXPECT_EQ(spy.count(), 6);
}

TEST(MyFlightDataLayerSelection, KeepsTheOrderOfSelection)
{
    Scene scene;
    auto route = fivePointRoute(*scene.flightData);
    const auto& p = route->wayPointArray();
    scene.layer->selectWayPoint(p[3]);
    scene.layer->selectWayPoint(p[0]);
    scene.layer->selectWayPoint(p[2]);
    scene.layer->unselectWayPoint(p[0]);
    // Selected as 3, 0, 2, then 0 taken out: 3 stays before 2. Sorting by position in the route
    // would give 2, 3 and fail here.
    EXPECT_EQ(scene.layer->selectedWayPointArray(), (MyWayPointArray {p[3], p[2]}));
    EXPECT_TRUE(scene.layer->isSelectedWayPoint(*p[2]));
    EXPECT_FALSE(scene.layer->isSelectedWayPoint(*p[0]));
}

// A route never keeps fewer than two waypoints: with r waypoints left unselected, r = 0 deletes the route, r = 1
// deletes nothing of it, r ≥ 2 deletes the selected waypoints.
TEST(MyFlightDataLayerSelection, DeletableWayPointsAndRoutes)
{
    struct Case {
        int selected;
        size_t routes;
        size_t wayPoints;
    };
    // With five waypoints, selecting 5 leaves r = 0, so the route alone is reported and its
    // waypoints are not listed as well. Selecting 4 leaves r = 1 and gives nothing; selecting 3
    // leaves r = 2 and gives those 3.
    for (const Case c : {Case {5, 1, 0}, Case {4, 0, 0}, Case {3, 0, 3}, Case {1, 0, 1}, Case {0, 0, 0}}) {
        SCOPED_TRACE(c.selected);
        Scene scene;
        auto route = fivePointRoute(*scene.flightData);
        for (int i = 0; i < c.selected; ++i)
            scene.layer->selectWayPoint(route->wayPointArray()[size_t(i)]);
        MyRouteSet routes;
        MyWayPointSet wayPoints;
        scene.layer->searchDeletableRouteSet(routes, wayPoints);
        EXPECT_EQ(routes.size(), c.routes);
        EXPECT_EQ(wayPoints.size(), c.wayPoints);
        EXPECT_EQ(scene.layer->deletableCount(), int(c.routes + c.wayPoints));
        if (c.routes) {
            EXPECT_TRUE(routes.contains(route));
        }
    }
}

// The rule applies to each route by itself: the first has r = 0 and goes whole, the second keeps r
// = 3 and loses only its last two waypoints. The set of selected routes holds both, deletable or
// not.
TEST(MyFlightDataLayerSelection, DeletableAcrossRoutes)
{
    Scene scene;
    auto whole = addRoute(*scene.flightData, {{10, 10}, {20, 10}});
    auto part = fivePointRoute(*scene.flightData);
    scene.layer->selectAll();
    scene.layer->unselectWayPoint(part->wayPointArray()[0]);
    scene.layer->unselectWayPoint(part->wayPointArray()[1]);
    scene.layer->unselectWayPoint(part->wayPointArray()[2]);
    MyRouteSet routes;
    MyWayPointSet wayPoints;
    scene.layer->searchDeletableRouteSet(routes, wayPoints);
    EXPECT_EQ(routes, MyRouteSet {whole});
    EXPECT_EQ(wayPoints, (MyWayPointSet {part->wayPointArray()[3], part->wayPointArray()[4]}));
    EXPECT_EQ(scene.layer->selectedRouteSet(), (MyRouteSet {whole, part}));
}

// The result is a colour index when the selected waypoints' routes agree on it, even across
// different routes, and -1 both for an empty selection and for mixed colours.
TEST(MyFlightDataLayerSelection, SelectedColor)
{
    Scene scene;
    auto red = fivePointRoute(*scene.flightData, 0);
    auto blue = fivePointRoute(*scene.flightData, 2);
    auto blueToo = fivePointRoute(*scene.flightData, 2);
    EXPECT_EQ(scene.layer->selectedColor(), -1);
    scene.layer->selectWayPoint(blue->firstWayPoint());
    scene.layer->selectWayPoint(blueToo->lastWayPoint());
    EXPECT_EQ(scene.layer->selectedColor(), 2);
    scene.layer->selectWayPoint(red->firstWayPoint());
    EXPECT_EQ(scene.layer->selectedColor(), -1);
}

TEST(MyFlightDataLayerSelection, ReconcileDropsWhatJobsMadeInvalid)
{
    Scene scene;
    auto hiddenLater = fivePointRoute(*scene.flightData);
    auto removedLater = fivePointRoute(*scene.flightData);
    auto kept = fivePointRoute(*scene.flightData);
    // Held here because the route's array no longer contains it after the removal, yet the last
    // check still needs it.
    auto detached = kept->wayPointArray()[2];
    scene.layer->selectAll();
    hiddenLater->setHidden(true);
    removedLater->removeFromFlightData();
    detached->removeFromRoute();
    // Of 15 selected waypoints, 5 are on a hidden route, 5 on a route outside the flight data and
    // 1 has no route; the 4 left on the kept route stay, in route order.
    scene.layer->reconcileSelectedWayPointArray();
    EXPECT_EQ(scene.layer->selectedWayPointArray(), kept->wayPointArray());
    EXPECT_FALSE(scene.layer->isSelectedWayPoint(*detached));
}

TEST(MyFlightDataLayerSelection, SelectAllWithEveryRouteHiddenEmptiesAndNotifies)
{
    Scene scene;
    auto route = fivePointRoute(*scene.flightData);
    scene.layer->selectWayPoint(route->firstWayPoint());
    route->setHidden(true);
    // Created after the first selection so that only selectAll is counted. That call replaces the
    // old selection rather than adding to it, so the waypoint selected before its route was hidden
    // goes too.
    QSignalSpy spy(scene.layer.get(), &MyFlightDataLayer::flightDataLayerNotification);
    scene.layer->selectAll();
    EXPECT_TRUE(scene.layer->selectedWayPointArray().empty());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(scene.layer->selectableWayPointCount(), 0);
}
