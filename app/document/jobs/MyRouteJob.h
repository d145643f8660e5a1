#pragma once
// A job on a list of routes.
#include "MyEditJob.h"
#include "MyFlightDataTypes.h"

class MyRouteJob : public MyEditJob {
public:
    const MyRouteArray& routeArray() const { return _routeArray; }
    void setRouteArray(MyRouteArray routes) { _routeArray = std::move(routes); }
    void setRoute(std::shared_ptr<MyRoute> route) { _routeArray = {std::move(route)}; }
    // The set's routes in its enumeration order.
    void setRouteArrayWithSet(const MyRouteSet& routes) { _routeArray.assign(routes.begin(), routes.end()); }

private:
    MyRouteArray _routeArray;
};
