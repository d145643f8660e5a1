#pragma once
// The route path's answers that a log asks for on many fields, remembered for as long as their inputs stay the
// same: the values of MyRoutePath's own operations, computed once. A log of a long route otherwise sums its
// legs again for every checkpoint and fuel field, and measures each leg and evaluates the magnetic model again at
// every redraw.
// The memos are keyed by the waypoints' positions alone (the only inputs), so they follow every change of a
// route, moves during a map gesture included. Main thread only.
#include <cstdint>

class MyRoutePath;

namespace MyRoutePathMemo {

// As MyRoutePath::cumulatedDistanceAtWayPointIndex and totalDistance (nautical miles, single precision).
float cumulatedDistanceAtWayPointIndex(const MyRoutePath& path, int32_t index);
float totalDistance(const MyRoutePath& path);

// As MyRoutePath::distanceAtWayPointIndex (nautical miles, single precision) and magneticTrackAtWayPointIndex
// (radians, true track minus the variation at the leg's start).
float distanceAtWayPointIndex(const MyRoutePath& path, int32_t index);
double magneticTrackAtWayPointIndex(const MyRoutePath& path, int32_t index);

} // namespace MyRoutePathMemo
