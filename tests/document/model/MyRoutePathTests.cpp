/*
 * Checks MyRoutePath, which reads a route in one direction without copying it. Waypoint, leg and
 * page indices count from the path's own departure, so a backward path turns the waypoints round
 * and uses the backward dictionaries and pages. The path shares ownership of the route and answers
 * from its current state, so edits show at once. Asking for a page may add pages to the route, and
 * an index out of range throws MyPreconditionError.
 */
#include "MyMagVar.h"
#include "MyPrecondition.h"
#include "MyRoutePage.h"
#include "MyRoutePath.h"
#include "TestRoutes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using test::makeRoute;
using test::radians;

TEST(MyRoutePath, BackwardPathReadsTheRouteReversed)
{
    auto route = makeRoute({{"P", 45, 1}, {"Q", 45.2, 1.1}, {"R", 45.3, 1.3}});
    MyRoutePath forward(route, MyRoutePath::Forward);
    MyRoutePath backward(route, MyRoutePath::Backward);
    EXPECT_EQ(backward.numberOfWayPoints(), 3);
    EXPECT_EQ(backward.wayPointAtIndex(0)->name(), "R");
    EXPECT_EQ(backward.departureWayPoint()->name(), "R");
    EXPECT_EQ(backward.destinationWayPoint()->name(), "P");
    EXPECT_EQ(forward.departureWayPoint()->name(), "P");

    // Backward leg 0 is R to Q, the forward leg 1 flown the other way: same length, course about opposite.
    EXPECT_EQ(backward.distanceAtWayPointIndex(0), forward.distanceAtWayPointIndex(1));
    const double difference = backward.geographicTrackAtWayPointIndex(0) - forward.geographicTrackAtWayPointIndex(1);
    // The tolerance, a little over half a degree, leaves room for two courses that are not exact
    // opposites.
    EXPECT_NEAR(std::abs(difference), std::numbers::pi, 0.01);
}

TEST(MyRoutePath, DictionariesFollowTheDirection)
{
    auto route = makeRoute({{"P", 45, 1}, {"Q", 46, 2}});
    MyRoutePath forward(route, MyRoutePath::Forward);
    MyRoutePath backward(route, MyRoutePath::Backward);
    // Addresses are compared, not contents: the path must hand out the route's own dictionary, so
    // that a change made through it reaches the route.
    EXPECT_EQ(&forward.dictionary(), &route->forwardDictionary());
    EXPECT_EQ(&backward.dictionary(), &route->backwardDictionary());
    EXPECT_EQ(&forward.dictionaryAtWayPointIndex(0), &route->firstWayPoint()->forwardDictionary());
    EXPECT_EQ(&backward.dictionaryAtWayPointIndex(0), &route->lastWayPoint()->backwardDictionary());
}

TEST(MyRoutePath, PagesAreCreatedOnDemandInTheirDirection)
{
    auto route = makeRoute({{"P", 45, 1}, {"Q", 46, 2}});
    MyRoutePath backward(route, MyRoutePath::Backward);
    EXPECT_EQ(backward.numberOfRoutePages(), 0);
    // The list is empty, so asking for index 2 must also create pages 0 and 1 to fill the gap
    // before it.
    auto page = backward.routePageAtIndex(2);
    EXPECT_EQ(backward.numberOfRoutePages(), 3);
    EXPECT_EQ(route->backwardPageArray()[2], page);
    EXPECT_TRUE(route->forwardPageArray().empty());
    for (const auto& p : route->backwardPageArray())
        EXPECT_EQ(p->route(), route.get());

    EXPECT_EQ(backward.routePageAtIndex(2), page); // a second call creates nothing
    // Reading a dictionary goes by page index too; page 1 already exists, so the count below stays
    // at 3.
    EXPECT_EQ(&backward.dictionaryAtRoutePageIndex(1), &route->backwardPageArray()[1]->dictionary());
    EXPECT_EQ(backward.numberOfRoutePages(), 3);
}

// The creation flag changes nothing: a page asked for is always there, in the path's own direction.
TEST(MyRoutePath, PagesAreCreatedWhateverTheFlag)
{
    for (const bool create : {false, true}) {
        SCOPED_TRACE(create);
        auto route = makeRoute({{"P", 45, 1}, {"Q", 46, 2}});
        MyRoutePath forward(route, MyRoutePath::Forward);
        auto page = forward.routePageAtIndex(1, create);
        ASSERT_EQ(forward.numberOfRoutePages(), 2);
        EXPECT_EQ(route->forwardPageArray()[1], page);
        EXPECT_EQ(page->route(), route.get());
        EXPECT_TRUE(route->backwardPageArray().empty());
        EXPECT_EQ(forward.routePageAtIndex(1, create), page);
        EXPECT_EQ(forward.numberOfRoutePages(), 2);
        // A negative index is refused under either flag, since no number of added pages could
        // reach it.
        EXPECT_THROW(forward.routePageAtIndex(-1, create), MyPreconditionError);
    }
}

TEST(MyRoutePath, DistancesAddUpFromTheDeparture)
{
    // Leg lengths computed apart with the haversine formula, each rounded to float32.
    auto route = makeRoute({{"A", 45, 1}, {"B", 46, 2}, {"C", 45.5, 3}});
    MyRoutePath path(route, MyRoutePath::Forward);
    EXPECT_EQ(path.distanceAtWayPointIndex(0), 73.3186264038086f);
    EXPECT_EQ(path.distanceAtWayPointIndex(1), 51.54018783569336f);
    EXPECT_EQ(path.cumulatedDistanceAtWayPointIndex(0), 0.0f);
    // Unlike the other index methods, this one accepts -1 and answers zero, the same as at the
    // departure.
    EXPECT_EQ(path.cumulatedDistanceAtWayPointIndex(-1), 0.0f);
    EXPECT_EQ(path.cumulatedDistanceAtWayPointIndex(1), 73.3186264038086f);
    // This is one float32 step, about 0.0000076, below what MyRoute::distance is expected to give
    // for the same three points. The order of rounding matters, so neither sum can stand in for
    // the other.
    EXPECT_EQ(path.totalDistance(), 124.85881042480469f);

    MyRoutePath twoPoints(makeRoute({{"A", 0, 0}, {"B", 1, 0}}), MyRoutePath::Backward);
    EXPECT_EQ(twoPoints.totalDistance(), twoPoints.distanceAtWayPointIndex(0));
    EXPECT_EQ(MyRoutePath(makeRoute({{"A", 45, 1}}), MyRoutePath::Forward).totalDistance(), 0.0f);
    EXPECT_EQ(MyRoutePath(std::make_shared<MyRoute>(), MyRoutePath::Forward).totalDistance(), 0.0f);
    // An empty route is a valid path: its ends are null rather than refused.
    EXPECT_EQ(MyRoutePath(std::make_shared<MyRoute>(), MyRoutePath::Forward).departureWayPoint(), nullptr);
}

TEST(MyRoutePath, AnswersFollowEditsOfTheRoute)
{
    auto route = makeRoute({{"A", 0, 0}, {"B", 1, 0}});
    MyRoutePath path(route, MyRoutePath::Forward);
    // Due north must be exactly 0, and due south, after the edit below, exactly pi, with no
    // tolerance.
    EXPECT_EQ(path.geographicTrackAtWayPointIndex(0), 0.0);
    route->lastWayPoint()->setLatitude(radians(-1));
    EXPECT_EQ(path.geographicTrackAtWayPointIndex(0), std::numbers::pi);
    std::make_shared<MyWayPoint>(QStringLiteral("C"), radians(-1), radians(1))->addToRoute(*route);
    EXPECT_EQ(path.numberOfWayPoints(), 3);
    // The new leg runs along a parallel, one degree south, and must come out due east. The initial
    // course of a great circle would be about 0.00015 off and would fail.
    EXPECT_NEAR(path.geographicTrackAtWayPointIndex(1), std::numbers::pi / 2, 1e-12);
}

TEST(MyRoutePath, MagneticTrackMayGoBelowZero)
{
    // Near Moscow the variation was about 10 degrees east in 2007: a leg a little east of north has a true
    // track below the variation, and the magnetic track is left negative.
    auto route = makeRoute({{"A", 55.75, 37.6}, {"B", 56.75, 37.65}});
    MyRoutePath path(route, MyRoutePath::Forward);
    const double track = path.geographicTrackAtWayPointIndex(0);
    // The variation is taken at the start of the leg, point A, not at its middle or end.
    const double variation = MyMagVar(radians(55.75), radians(37.6));
    EXPECT_GT(variation, radians(8));
    EXPECT_LT(variation, radians(12));
    EXPECT_GT(track, 0.0);
    EXPECT_DOUBLE_EQ(path.magneticTrackAtWayPointIndex(0), track - variation);
    // The true track is about 1.6 degrees, so a variation of 8 to 12 degrees leaves roughly -6 to
    // -10. The result is not wrapped into the range 0 to 2 pi, and callers must expect that.
    EXPECT_LT(path.magneticTrackAtWayPointIndex(0), 0.0);
}

TEST(MyRoutePath, IndicesOutsideTheirRangeAreRefused)
{
    // Three waypoints make two legs: waypoint indices run from 0 to 2, leg indices from 0 to 1.
    MyRoutePath path(makeRoute({{"A", 45, 1}, {"B", 46, 2}, {"C", 47, 3}}), MyRoutePath::Backward);
    EXPECT_THROW(path.wayPointAtIndex(3), MyPreconditionError);
    EXPECT_THROW(path.wayPointAtIndex(-1), MyPreconditionError);
    EXPECT_THROW(path.dictionaryAtWayPointIndex(-1), MyPreconditionError);
    EXPECT_THROW(path.distanceAtWayPointIndex(2), MyPreconditionError);
    EXPECT_THROW(path.geographicTrackAtWayPointIndex(-1), MyPreconditionError);
    EXPECT_THROW(path.magneticTrackAtWayPointIndex(2), MyPreconditionError);
    EXPECT_THROW(path.cumulatedDistanceAtWayPointIndex(3), MyPreconditionError);
    EXPECT_THROW(path.routePageAtIndex(-1), MyPreconditionError);
    // The refused page request must leave the route untouched, with no page created before the
    // throw.
    EXPECT_EQ(path.numberOfRoutePages(), 0);
}

TEST(MyRoutePath, PathKeepsItsRouteAlive)
{
    // A weak pointer observes the route without keeping it alive, so the path is the one owner
    // left after the block.
    std::weak_ptr<MyRoute> watcher;
    std::unique_ptr<MyRoutePath> path;
    {
        auto route = makeRoute({{"A", 45, 1}, {"B", 46, 2}});
        watcher = route;
        path = std::make_unique<MyRoutePath>(route, MyRoutePath::Forward);
    }
    EXPECT_FALSE(watcher.expired());
    EXPECT_EQ(path->destinationWayPoint()->name(), "B");
    path.reset();
    EXPECT_TRUE(watcher.expired());
}
