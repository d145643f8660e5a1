#pragma once
// A route seen in one direction of flight: forward (waypoints in stored order, forward values and pages) or
// backward, the return flight (waypoints reversed, backward values and pages). Holds no copy of the route's
// data: every answer is computed at the call, so it follows every edit. Indices count in path order; leg i goes
// from path waypoint i to path waypoint i + 1. An index outside its range is a precondition failure.
#include "MyFlightDataTypes.h"

class MyRoutePath {
public:
    static constexpr int32_t Forward = 0;
    static constexpr int32_t Backward = 1;

    // The path keeps the route alive.
    MyRoutePath(std::shared_ptr<MyRoute> route, int32_t direction);

    const std::shared_ptr<MyRoute>& route() const { return _route; }
    int32_t direction() const { return _direction; }

    int32_t numberOfWayPoints() const;
    std::shared_ptr<MyWayPoint> wayPointAtIndex(int32_t index) const;
    // Null when the route has no waypoint.
    std::shared_ptr<MyWayPoint> departureWayPoint() const;
    std::shared_ptr<MyWayPoint> destinationWayPoint() const;

    // The route's values of this direction, and those of path waypoint i.
    MyValueDictionary& dictionary() const;
    MyValueDictionary& dictionaryAtWayPointIndex(int32_t index) const;

    int32_t numberOfRoutePages() const;
    // Page i of the direction; missing pages up to i are created (callers that must not create pages test
    // numberOfRoutePages first).
    std::shared_ptr<MyRoutePage> routePageAtIndex(int32_t index) const;
    // The same: missing pages are created whatever the flag.
    std::shared_ptr<MyRoutePage> routePageAtIndex(int32_t index, bool create) const;
    MyValueDictionary& dictionaryAtRoutePageIndex(int32_t index) const;

    // Leg i: length in nautical miles, true track and magnetic track (true minus the variation at the leg's start,
    // not brought back into [0, 2π)), radians clockwise from north.
    float distanceAtWayPointIndex(int32_t index) const;
    double geographicTrackAtWayPointIndex(int32_t index) const;
    double magneticTrackAtWayPointIndex(int32_t index) const;
    // Nautical miles from path waypoint 0 to path waypoint i; 0 for i <= 0.
    float cumulatedDistanceAtWayPointIndex(int32_t index) const;
    float totalDistance() const;

private:
    MyRoutePageArray& pages() const;
    void checkLegIndex(int32_t index) const;

    std::shared_ptr<MyRoute> _route;
    int32_t _direction;
};
