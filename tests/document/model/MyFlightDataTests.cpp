/*
 * Checks the object model of routes: a MyFlightData holds shared routes, a MyRoute holds its
 * waypoints and two lists of pages, and a child can name its owner. The tests edit the model
 * through the child, with calls such as addToFlightData and removeFromRoute, then read the result
 * from both ends: the owner's list and the child's back pointer or index. Back pointers do not
 * own, so several tests follow an object that is moved, detached or outlives its owner.
 */
#include "MyFlightData.h"
#include "MyRoute.h"
#include "MyRoutePage.h"
#include "MyWayPoint.h"
#include "TestRoutes.h"

#include <gtest/gtest.h>

using test::makeRoute;
using test::radians;

namespace {

// Gives the raw pointers in list order, so that one comparison checks both which routes are
// present and where they stand. The pointers own nothing and hold only while the routes live.
std::vector<MyRoute*> order(const MyFlightData& flightData)
{
    std::vector<MyRoute*> result;
    for (const auto& route : flightData.routeArray())
        result.push_back(route.get());
    return result;
}

} // namespace

TEST(MyRoute, NewRouteHasTheDocumentedDefaults)
{
    MyRoute route;
    EXPECT_EQ(route.associatedDocuments(), 15u);
    EXPECT_EQ(route.editionFlags(), 0u);
    EXPECT_EQ(route.colorIndex(), 0u);
    EXPECT_FALSE(route.isHidden());
    EXPECT_TRUE(route.forwardPageArray().empty());
    EXPECT_TRUE(route.backwardPageArray().empty());
    EXPECT_EQ(route.flightData(), nullptr);
    EXPECT_EQ(route.firstWayPoint(), nullptr);
    EXPECT_EQ(route.lastWayPoint(), nullptr);
    // A route in no list answers with the marker, since 0 would be a real index.
    EXPECT_EQ(route.indexInFlightData(), MyNotFound);
    // The marker is the largest signed 64-bit value, so used as an index it lies past the end of
    // any real list.
    EXPECT_EQ(MyNotFound, 0x7FFFFFFFFFFFFFFFull);
}

TEST(MyRoute, EditionFlagsKeepTheBitsTheyDoNotOwn)
{
    enum Operation { SetColor, SetHidden };
    // Bit 0 is the hidden mark and bits 1 and 2 hold the colour index. The argument is a colour
    // index for SetColor and a truth value for SetHidden.
    struct Case {
        uint32_t flags;
        Operation operation;
        uint32_t argument;
        uint32_t expected;
    };
    // In the first row, flags 1 with colour 2 gives 1 + (2 << 1) = 5, and the hidden bit stays.
    // The rows with high bits set would fail a setter that rebuilt the word from its own field.
    const Case cases[] = {
        {1, SetColor, 2, 5},
        {1, SetColor, 4, 1}, // out of range: unchanged
        {0xFFFFFFFF, SetColor, 0, 0xFFFFFFF9},
        {0xFFFFFFF9, SetColor, 3, 0xFFFFFFFF},
        {7, SetHidden, 0, 6},
        {6, SetHidden, 1, 7},
        {0x80000000, SetHidden, 1, 0x80000001},
    };
    for (const Case& c : cases) {
        MyRoute route;
        // The raw word goes in first, so the setter under test has foreign bits to preserve.
        route.setEditionFlags(c.flags);
        if (c.operation == SetColor)
            route.setColorIndex(c.argument);
        else
            route.setHidden(c.argument != 0);
        EXPECT_EQ(route.editionFlags(), c.expected) << "flags " << c.flags << " argument " << c.argument;
    }
    MyRoute route;
    route.setEditionFlags(0xFFFFFFFD); // colour bits 10
    EXPECT_EQ(route.colorIndex(), 2u);
    EXPECT_TRUE(route.isHidden());
}

TEST(MyRoute, AddToFlightDataInsertsAppendsAndMoves)
{
    MyFlightData flightData;
    auto a = std::make_shared<MyRoute>();
    auto b = std::make_shared<MyRoute>();
    auto c = std::make_shared<MyRoute>();
    a->addToFlightData(flightData, 0);             // index equal to the count: appends
    b->addToFlightData(flightData, MyNotFound);    // the marker: appends
    c->addToFlightData(flightData, 1);             // inserts
    EXPECT_EQ(order(flightData), (std::vector<MyRoute*>{a.get(), c.get(), b.get()}));
    EXPECT_EQ(c->flightData(), &flightData);
    EXPECT_EQ(c->indexInFlightData(), 1u);

    // Adding a route that is already there moves it: it leaves, then goes in at the index of the shortened list.
    a->addToFlightData(flightData, 1);
    // Once a has left [a, c, b], the list is [c, b], and index 1 falls between the two.
    EXPECT_EQ(order(flightData), (std::vector<MyRoute*>{c.get(), a.get(), b.get()}));

    // Moving to the end of its own list with the count before the move, or any index past the end, appends.
    c->addToFlightData(flightData, 3);
    // With c gone two routes remain, so index 3 is past the end and c lands at index 2.
    EXPECT_EQ(order(flightData), (std::vector<MyRoute*>{a.get(), b.get(), c.get()}));
    a->addToFlightData(flightData, 1000);
    EXPECT_EQ(order(flightData), (std::vector<MyRoute*>{b.get(), c.get(), a.get()}));
    EXPECT_EQ(flightData.routeArray().size(), 3u);
}

TEST(MyRoute, RouteIsInOneFlightDataAtATime)
{
    MyFlightData first;
    MyFlightData second;
    auto route = std::make_shared<MyRoute>();
    route->addToFlightData(first);
    // The second add must take the route out of the first list by itself; no explicit removal
    // comes between.
    route->addToFlightData(second);
    EXPECT_TRUE(first.routeArray().empty());
    EXPECT_EQ(second.routeArray().size(), 1u);
    EXPECT_EQ(route->flightData(), &second);

    route->removeFromFlightData();
    EXPECT_TRUE(second.routeArray().empty());
    EXPECT_EQ(route->flightData(), nullptr);
    EXPECT_EQ(route->indexInFlightData(), MyNotFound);
    route->removeFromFlightData(); // detached: nothing happens
    EXPECT_EQ(route->flightData(), nullptr);
}

TEST(MyRoute, MovingARouteThatOnlyItsListHoldsIsSafe)
{
    MyFlightData flightData;
    std::make_shared<MyRoute>()->addToFlightData(flightData);
    std::make_shared<MyRoute>()->addToFlightData(flightData);
    // The shared pointers made above were temporaries, so the list is now the sole owner. Copying
    // the shared pointer here, in place of the raw one, would keep the route alive and defeat the
    // test.
    MyRoute* first = flightData.routeArray()[0].get();
    // The route leaves the list before it goes back in, so something must hold it in between, or
    // it would be destroyed inside its own method.
    first->addToFlightData(flightData, 1);
    ASSERT_EQ(flightData.routeArray().size(), 2u);
    EXPECT_EQ(flightData.routeArray()[1].get(), first);
    first->removeFromFlightData(); // drops the last owner while running
    // The pointer first dangles from here on, so only the list may be examined.
    EXPECT_EQ(flightData.routeArray().size(), 1u);
}

TEST(MyRoute, ObjectsOutlivingTheirOwnerDoNotPointBackToIt)
{
    // These are declared outside the inner blocks so that they survive the owners destroyed at the
    // end of each block.
    std::shared_ptr<MyRoute> route;
    std::shared_ptr<MyWayPoint> wayPoint;
    std::shared_ptr<MyRoutePage> page;
    {
        auto flightData = std::make_shared<MyFlightData>();
        route = makeRoute({{"P", 45, 1}, {"Q", 46, 2}});
        route->addToFlightData(*flightData);
    }
    EXPECT_EQ(route->flightData(), nullptr);
    EXPECT_EQ(route->indexInFlightData(), MyNotFound);
    {
        auto owner = makeRoute({{"P", 45, 1}, {"Q", 46, 2}});
        wayPoint = owner->lastWayPoint();
        page = std::make_shared<MyRoutePage>();
        page->addToRoute(*owner, false);
    }
    EXPECT_EQ(wayPoint->route(), nullptr);
    // P was the neighbour before; with the route gone, the waypoint answers null just as one that
    // was never added does.
    EXPECT_EQ(wayPoint->previous(), nullptr);
    EXPECT_EQ(page->route(), nullptr);
}

TEST(MyRoute, FlightDataCountsHiddenRoutes)
{
    MyFlightData flightData;
    for (uint32_t flags : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) {
        auto route = std::make_shared<MyRoute>();
        route->setEditionFlags(flags);
        route->addToFlightData(flightData);
    }
    // Bit 0 alone decides: 1, 3 and 0xFFFFFFFF count, while 0 and 2 do not, which makes 3.
    EXPECT_EQ(flightData.numberOfHiddenRoutes(), 3);
}

TEST(MyRoute, TitleAndDescriptionNameTheEnds)
{
    auto route = makeRoute({{"LFPN", 48.75, 2.1}, {"X", 48, 2}, {"LFBO", 43.6, 1.37}});
    // Only the two ends are named, so X is left out. The title joins them with the arrow
    // character, the description with a plain "->".
    EXPECT_EQ(route->title(), QStringLiteral("LFPN \u2192 LFBO"));
    EXPECT_EQ(route->description(), QStringLiteral("Route LFPN -> LFBO"));
    EXPECT_EQ(route->firstWayPoint()->description(), QStringLiteral("WayPoint LFPN"));
}

TEST(MyRoute, DistanceSumsLegsInSinglePrecision)
{
    // One degree of latitude: 2 asin(sin(pi/360)) x 6371000 m = 111194.93 m = 60.04 NM.
    EXPECT_EQ(makeRoute({{"A", 0, 0}, {"B", 1, 0}})->distance(), 60.04045867919922f);
    // Expected values computed apart with the haversine formula and float32 rounding of each partial sum.
    EXPECT_EQ(makeRoute({{"A", 45, 1}, {"B", 46, 2}, {"C", 45.5, 3}})->distance(), 124.85881805419922f);
    // One point makes no leg, so the sum stays at zero, as it does for an empty route.
    EXPECT_EQ(makeRoute({{"A", 45, 1}})->distance(), 0.0f);
    EXPECT_EQ(MyRoute().distance(), 0.0f);
}

TEST(MyRoute, SymmetryComparesPositionsInReverse)
{
    // The mirrored routes are built from the same degrees, so matching positions are equal to the
    // last bit after conversion to radians.
    auto a = makeRoute({{"P", 45, 1}, {"Q", 46, 2}, {"R", 47, 3}});
    auto b = makeRoute({{"r", 47, 3}, {"q", 46, 2}, {"p", 45, 1}});
    auto c = makeRoute({{"R", 47, 3}, {"X", 46.5, 2}, {"P", 45, 1}});
    auto shorter = makeRoute({{"R", 47, 3}, {"P", 45, 1}});
    auto palindrome = makeRoute({{"P", 45, 1}, {"Q", 46, 2}, {"P", 45, 1}});
    EXPECT_TRUE(a->isSymetricWith(*b)); // names do not matter
    EXPECT_TRUE(b->isSymetricWith(*a));
    // Both ends of c match the mirror of a; the middle latitude, 46.5 against 46, is enough to
    // refuse it.
    EXPECT_FALSE(a->isSymetricWith(*c));
    EXPECT_FALSE(a->isSymetricWith(*shorter));
    // Compared with itself, a sets P against R, which differ. A route must read the same both ways
    // to pass here, as the palindrome does.
    EXPECT_FALSE(a->isSymetricWith(*a));
    EXPECT_TRUE(palindrome->isSymetricWith(*palindrome));
    // With no positions to compare there can be no mismatch, so two empty routes count as
    // symmetric.
    EXPECT_TRUE(MyRoute().isSymetricWith(MyRoute()));
    EXPECT_TRUE(makeRoute({{"P", 45, 1}})->isSymetricWith(*makeRoute({{"Q", 45, 1}})));
}

TEST(MyWayPoint, NeighboursAndIndices)
{
    auto route = makeRoute({{"P", 45, 1}, {"Q", 46, 2}, {"R", 47, 3}});
    auto p = route->wayPointArray()[0];
    auto q = route->wayPointArray()[1];
    auto r = route->wayPointArray()[2];
    EXPECT_EQ(p->previous(), nullptr);
    EXPECT_EQ(p->next(), q);
    EXPECT_EQ(q->previous(), p);
    EXPECT_EQ(r->next(), nullptr);
    EXPECT_EQ(r->indexInRoute(), 2u);
    EXPECT_EQ(p->route(), route.get());

    auto detached = std::make_shared<MyWayPoint>();
    // A default-constructed QString is null; one built from an empty literal would be empty but
    // not null and would fail here.
    EXPECT_TRUE(detached->name().isNull());
    EXPECT_EQ(detached->latitude(), 0.0);
    EXPECT_EQ(detached->previous(), nullptr);
    EXPECT_EQ(detached->next(), nullptr);
    EXPECT_EQ(detached->indexInRoute(), MyNotFound);
}

TEST(MyWayPoint, AddToRouteMovesBetweenRoutesAndClampsItsIndex)
{
    auto first = makeRoute({{"P", 45, 1}, {"Q", 46, 2}, {"R", 47, 3}});
    auto second = makeRoute({{"S", 45, 1}, {"T", 46, 2}});
    auto q = first->wayPointArray()[1];
    q->addToRoute(*second, 1);
    EXPECT_EQ(test::names(*first), QStringList({"P", "R"}));
    EXPECT_EQ(test::names(*second), QStringList({"S", "Q", "T"}));
    EXPECT_EQ(q->route(), second.get());

    // Index counted before leaving the same route, and indices past the end, append.
    second->wayPointArray()[0]->addToRoute(*second, 3);
    // S leaves [S, Q, T], which shortens to [Q, T]; index 3 is then past the end, so S goes last.
    EXPECT_EQ(test::names(*second), QStringList({"Q", "T", "S"}));
    second->wayPointArray()[0]->addToRoute(*second, 99);
    EXPECT_EQ(test::names(*second), QStringList({"T", "S", "Q"}));

    q->removeFromRoute();
    EXPECT_EQ(test::names(*second), QStringList({"T", "S"}));
    EXPECT_EQ(q->route(), nullptr);
}

TEST(MyRoutePage, PagesLiveInOneListOfOneRoute)
{
    MyRoute route;
    auto forward = std::make_shared<MyRoutePage>();
    auto backward = std::make_shared<MyRoutePage>();
    // The flag picks the list: true is forward, false is backward.
    forward->addToRoute(route, true);
    backward->addToRoute(route, false);
    EXPECT_EQ(route.forwardPageArray(), MyRoutePageArray{forward});
    EXPECT_EQ(route.backwardPageArray(), MyRoutePageArray{backward});

    // Removal takes no direction, so the page has to come out of whichever list holds it.
    backward->removeFromRoute();
    EXPECT_TRUE(route.backwardPageArray().empty());
    EXPECT_EQ(route.forwardPageArray().size(), 1u);
    EXPECT_EQ(backward->route(), nullptr);

    forward->addToRoute(route, false); // leaves the forward list first
    EXPECT_TRUE(route.forwardPageArray().empty());
    EXPECT_EQ(route.backwardPageArray(), MyRoutePageArray{forward});
    EXPECT_EQ(forward->route(), &route);
}
