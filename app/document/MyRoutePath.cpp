/*
 * Maps path indices onto one shared route, so that the same calls serve the outbound and the
 * return flight. The waypoint, dictionary and page accessors pick the side by comparing the
 * direction with Forward, and any other value counts as backward. Leg values are built on
 * wayPointAtIndex, and the cumulated and total distances on the leg distance, so reversing the
 * waypoints there reverses them all. Dictionaries and page lists come back as references into the
 * route, so writing to them changes the route itself.
 */
#include "MyRoutePath.h"

#include "MyGeodesy.h"
#include "MyMagVar.h"
#include "MyPrecondition.h"
#include "MyRoute.h"
#include "MyRoutePage.h"
#include "MyWayPoint.h"

MyRoutePath::MyRoutePath(std::shared_ptr<MyRoute> route, int32_t direction)
    : _route(std::move(route))
    , _direction(direction)
{
    MY_PRECONDITION(_route != nullptr);
}

int32_t MyRoutePath::numberOfWayPoints() const
{
    return static_cast<int32_t>(_route->wayPointArray().size());
}

std::shared_ptr<MyWayPoint> MyRoutePath::wayPointAtIndex(int32_t index) const
{
    const int32_t count = numberOfWayPoints();
    MY_PRECONDITION(index >= 0 && index < count);
    // With 4 waypoints, backward index 0 reads stored waypoint 3 and index 3 reads stored waypoint
    // 0.
    return _route->wayPointArray()[_direction == Forward ? index : count - 1 - index];
}

std::shared_ptr<MyWayPoint> MyRoutePath::departureWayPoint() const
{
    return numberOfWayPoints() == 0 ? nullptr : wayPointAtIndex(0);
}

std::shared_ptr<MyWayPoint> MyRoutePath::destinationWayPoint() const
{
    const int32_t count = numberOfWayPoints();
    return count == 0 ? nullptr : wayPointAtIndex(count - 1);
}

MyValueDictionary& MyRoutePath::dictionary() const
{
    return _direction == Forward ? _route->forwardDictionary() : _route->backwardDictionary();
}

MyValueDictionary& MyRoutePath::dictionaryAtWayPointIndex(int32_t index) const
{
    MyWayPoint& wayPoint = *wayPointAtIndex(index);
    return _direction == Forward ? wayPoint.forwardDictionary() : wayPoint.backwardDictionary();
}

MyRoutePageArray& MyRoutePath::pages() const
{
    return _direction == Forward ? _route->forwardPageArray() : _route->backwardPageArray();
}

int32_t MyRoutePath::numberOfRoutePages() const
{
    return static_cast<int32_t>(pages().size());
}

std::shared_ptr<MyRoutePage> MyRoutePath::routePageAtIndex(int32_t index) const
{
    MY_PRECONDITION(index >= 0);
    // Each pass appends one page to the very list that pages() counts, which ends the loop. With 1
    // page present and index 3, three pages are added.
    while (numberOfRoutePages() <= index)
        std::make_shared<MyRoutePage>()->addToRoute(*_route, _direction == Forward);
    return pages()[index];
}

std::shared_ptr<MyRoutePage> MyRoutePath::routePageAtIndex(int32_t index, bool) const
{
    return routePageAtIndex(index);
}

MyValueDictionary& MyRoutePath::dictionaryAtRoutePageIndex(int32_t index) const
{
    return routePageAtIndex(index)->dictionary();
}

void MyRoutePath::checkLegIndex(int32_t index) const
{
    // The last waypoint starts no leg: 3 waypoints allow indices 0 and 1, and fewer than 2
    // waypoints allow none.
    MY_PRECONDITION(index >= 0 && index + 1 < numberOfWayPoints());
}

float MyRoutePath::distanceAtWayPointIndex(int32_t index) const
{
    checkLegIndex(index);
    const MyWayPoint& from = *wayPointAtIndex(index);
    const MyWayPoint& to = *wayPointAtIndex(index + 1);
    return static_cast<float>(
        MyGeodeticDistance(from.latitude(), from.longitude(), to.latitude(), to.longitude()) / 1852.0);
}

double MyRoutePath::geographicTrackAtWayPointIndex(int32_t index) const
{
    checkLegIndex(index);
    const MyWayPoint& from = *wayPointAtIndex(index);
    const MyWayPoint& to = *wayPointAtIndex(index + 1);
    return MyAzimuth(from.latitude(), from.longitude(), to.latitude(), to.longitude());
}

double MyRoutePath::magneticTrackAtWayPointIndex(int32_t index) const
{
    const double track = geographicTrackAtWayPointIndex(index);
    const MyWayPoint& from = *wayPointAtIndex(index);
    // The result can be negative: a track of 0.1 with a variation of 0.3 gives -0.2.
    return track - MyMagVar(from.latitude(), from.longitude());
}

float MyRoutePath::cumulatedDistanceAtWayPointIndex(int32_t index) const
{
    if (index <= 0)
        return 0.0f;
    MY_PRECONDITION(index < numberOfWayPoints());
    double sum = 0.0;
    for (int32_t leg = 0; leg < index; ++leg)
        sum += static_cast<double>(distanceAtWayPointIndex(leg));
    return static_cast<float>(sum);
}

float MyRoutePath::totalDistance() const
{
    // No waypoints pass -1 and a single one passes 0; both return 0 before the range check is
    // reached.
    return cumulatedDistanceAtWayPointIndex(numberOfWayPoints() - 1);
}
