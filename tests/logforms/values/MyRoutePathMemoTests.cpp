// The remembered route-path values are the route path's own, and follow every move of a waypoint.
#include "MyRoutePathMemo.h"

#include "MyRoute.h"
#include "MyRoutePath.h"
#include "MyWayPoint.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Latitudes climb steadily from 43 degrees while longitudes jump about, so legs differ in length
// and track. 37 shares no factor with 60 or 30, the counts used here, so no longitude repeats: for
// 30, i = 1 gives step 7 and i = 2 step 14.
std::shared_ptr<MyRoute> zigzag(int count)
{
    auto route = std::make_shared<MyRoute>();
    for (int i = 0; i < count; ++i) {
        const double latitude = (43.0 + 6.0 * i / count) * std::numbers::pi / 180.0;
        const double longitude = (-1.0 + 7.0 * ((i * 37) % count) / count) * std::numbers::pi / 180.0;
        std::make_shared<MyWayPoint>(QStringLiteral("WP%1").arg(i), latitude, longitude)->addToRoute(*route);
    }
    return route;
}

// Compares without tolerance, because the memo must return the very same numbers. Distance and
// track belong to a leg, so they are not asked for at the last waypoint.
void expectSameAsPath(const MyRoutePath& path)
{
    const int32_t count = path.numberOfWayPoints();
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(MyRoutePathMemo::cumulatedDistanceAtWayPointIndex(path, i), path.cumulatedDistanceAtWayPointIndex(i))
            << i;
        if (i + 1 < count) {
            EXPECT_EQ(MyRoutePathMemo::distanceAtWayPointIndex(path, i), path.distanceAtWayPointIndex(i)) << i;
            EXPECT_EQ(MyRoutePathMemo::magneticTrackAtWayPointIndex(path, i), path.magneticTrackAtWayPointIndex(i))
                << i;
        }
    }
    EXPECT_EQ(MyRoutePathMemo::totalDistance(path), path.totalDistance());
}

TEST(RoutePathMemo, AnswersWhatThePathAnswersInBothDirections)
{
    const auto route = zigzag(60);
    expectSameAsPath(MyRoutePath(route, MyRoutePath::Forward));
    expectSameAsPath(MyRoutePath(route, MyRoutePath::Backward));
    // Forward again after backward, so values remembered for one direction cannot answer for the
    // other.
    expectSameAsPath(MyRoutePath(route, MyRoutePath::Forward));
}

// The same path object is asked again after each change, with nothing telling the memo that the
// route has changed. The coordinates are in radians, so 0.01 is a bit more than half a degree.
TEST(RoutePathMemo, FollowsMovesInsertionsAndRemovals)
{
    const auto route = zigzag(30);
    const MyRoutePath path(route, MyRoutePath::Forward);
    expectSameAsPath(path);
    route->wayPointArray()[10]->setLatitude(route->wayPointArray()[10]->latitude() + 0.01);
    expectSameAsPath(path);
    route->wayPointArray()[29]->setLongitude(route->wayPointArray()[29]->longitude() - 0.02);
    expectSameAsPath(path);
    std::make_shared<MyWayPoint>(QStringLiteral("X"), 0.8, 0.02)->addToRoute(*route, 5);
    expectSameAsPath(path);
    route->wayPointArray()[7]->removeFromRoute();
    expectSameAsPath(path);
    // Another route of the same positions shares the memo; one of other positions replaces it.
    expectSameAsPath(MyRoutePath(zigzag(30), MyRoutePath::Backward));
    expectSameAsPath(path);
}

// Without a leg the total is zero, both for an empty route and for a single waypoint.
TEST(RoutePathMemo, ShortRoutesHaveNoDistance)
{
    auto route = std::make_shared<MyRoute>();
    const MyRoutePath path(route, MyRoutePath::Forward);
    EXPECT_EQ(MyRoutePathMemo::totalDistance(path), 0.0f);
    std::make_shared<MyWayPoint>(QStringLiteral("A"), 0.8, 0.02)->addToRoute(*route);
    EXPECT_EQ(MyRoutePathMemo::totalDistance(path), 0.0f);
    EXPECT_EQ(MyRoutePathMemo::cumulatedDistanceAtWayPointIndex(path, 0), 0.0f);
}

} // namespace
