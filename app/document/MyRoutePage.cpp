/*
 * Moves a page between page lists while keeping its back-pointer in step with the list that holds
 * it.
 */
#include "MyRoutePage.h"

#include "MyFlightDataList.h"
#include "MyRoute.h"

void MyRoutePage::addToRoute(MyRoute& route, bool forward)
{
    auto self = shared_from_this(); // the old route may hold the last reference
    removeFromRoute();
    _route = &route;
    (forward ? route.forwardPageArray() : route.backwardPageArray()).push_back(std::move(self));
}

void MyRoutePage::removeFromRoute()
{
    if (!_route)
        return;
    // Erasing the list entry may drop the last reference, yet _route is written afterwards.
    auto self = shared_from_this();
    if (!MyRemoveIdentical(_route->forwardPageArray(), this))
        MyRemoveIdentical(_route->backwardPageArray(), this);
    _route = nullptr;
}
