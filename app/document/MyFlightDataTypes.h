#pragma once
// Types shared by the flight data model, its route path, its edit jobs and their readers and writers.
#include <QMap>
#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

class MyFlightData;
class MyRoute;
class MyWayPoint;
class MyRoutePage;

// The "no index" answer of every index query, and the "append" request of every insertion index: the largest
// signed 64-bit integer, as the original platform's not-found marker.
inline constexpr std::uint64_t MyNotFound = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// Tag → value texts of the log forms (document-wide, route-wide, per waypoint and per page).
using MyValueDictionary = QMap<QString, QString>;

// Routes and waypoints have identity: containers and sets hold them by pointer.
using MyRouteArray = std::vector<std::shared_ptr<MyRoute>>;
using MyWayPointArray = std::vector<std::shared_ptr<MyWayPoint>>;
using MyRoutePageArray = std::vector<std::shared_ptr<MyRoutePage>>;
using MyRouteSet = std::unordered_set<std::shared_ptr<MyRoute>>;
using MyWayPointSet = std::unordered_set<std::shared_ptr<MyWayPoint>>;
