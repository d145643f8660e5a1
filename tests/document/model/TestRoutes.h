/*
 * Builds routes from short lists of named points and reads their names back, so that tests can
 * compare order as plain strings.
 */
#pragma once
// Small builders of routes for the model tests. Positions in degrees.
#include "MyFlightData.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <numbers>

namespace test {

inline double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

struct Point {
    const char* name;
    double latitude;
    double longitude;
};

// Points are appended in the order given. The route must share ownership of each waypoint, whose
// creating pointer is a temporary.
inline std::shared_ptr<MyRoute> makeRoute(std::initializer_list<Point> points)
{
    auto route = std::make_shared<MyRoute>();
    for (const Point& p : points)
        std::make_shared<MyWayPoint>(QString::fromUtf8(p.name), radians(p.latitude), radians(p.longitude))->addToRoute(*route);
    return route;
}

inline QStringList names(const MyRoute& route)
{
    QStringList result;
    for (const auto& wayPoint : route.wayPointArray())
        result << wayPoint->name();
    return result;
}

} // namespace test
