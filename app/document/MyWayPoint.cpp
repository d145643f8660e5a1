/*
 * Moves a waypoint between routes and finds its neighbours by its own place in the owning route's
 * array. The array holds shared references while _route is a plain back-pointer, so joining and
 * leaving change both together.
 */
#include "MyWayPoint.h"

#include "MyFlightDataList.h"
#include "MyRoute.h"

MyWayPoint::MyWayPoint(const QString& name, double latitude, double longitude)
    : _name(name)
    , _latitude(latitude)
    , _longitude(longitude)
{
}

void MyWayPoint::addToRoute(MyRoute& route, uint64_t index)
{
    auto self = shared_from_this(); // the old route may hold the last reference
    removeFromRoute();
    _route = &route;
    // The index counts after the removal: moving A within [A, B, C] to index 1 gives [B, A, C].
    MyInsertAt(route.wayPointArray(), std::move(self), index);
}

void MyWayPoint::removeFromRoute()
{
    if (!_route)
        return;
    // The array may hold the last reference; this one keeps the object alive for the write to
    // _route.
    auto self = shared_from_this();
    MyRemoveIdentical(_route->wayPointArray(), this);
    _route = nullptr;
}

uint64_t MyWayPoint::indexInRoute() const
{
    return _route ? MyIndexOfIdentical(_route->wayPointArray(), this) : MyNotFound;
}

std::shared_ptr<MyWayPoint> MyWayPoint::previous() const
{
    const uint64_t index = indexInRoute();
    if (index == MyNotFound || index == 0)
        return nullptr;
    return _route->wayPointArray()[index - 1];
}

std::shared_ptr<MyWayPoint> MyWayPoint::next() const
{
    const uint64_t index = indexInRoute();
    if (index == MyNotFound || index + 1 >= _route->wayPointArray().size())
        return nullptr;
    return _route->wayPointArray()[index + 1];
}

QString MyWayPoint::description() const
{
    return QStringLiteral("WayPoint %1").arg(_name);
}
