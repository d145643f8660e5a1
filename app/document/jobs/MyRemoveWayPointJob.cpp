#include "MyRemoveWayPointJob.h"

#include "MyFlightData.h"
#include "MyInsertWayPointJob.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <algorithm>

std::shared_ptr<MyEditJob> MyRemoveWayPointJob::run(MyDocument& document)
{
    MyFlightData& flightData = flightDataOf(document);
    MyWayPointArray removed;
    MyRouteArray parents;
    std::vector<uint64_t> indices;
    // Each route from its last waypoint to its first, so that each index is the one the waypoint had before any
    // removal; reversed at the end, the last route's waypoints come first, each route's in ascending order.
    for (const std::shared_ptr<MyRoute>& route : flightData.routeArray()) {
        for (size_t index = route->wayPointArray().size(); index-- > 0;) {
            std::shared_ptr<MyWayPoint> wayPoint = route->wayPointArray()[index];
            if (!_wayPointSet.contains(wayPoint))
                continue;
            removed.push_back(wayPoint);
            parents.push_back(route);
            indices.push_back(index);
            wayPoint->removeFromRoute();
        }
    }
    std::reverse(removed.begin(), removed.end());
    std::reverse(parents.begin(), parents.end());
    std::reverse(indices.begin(), indices.end());
    auto inverse = std::make_shared<MyInsertWayPointJob>();
    inverse->setWayPointArray(std::move(removed));
    inverse->setParentRouteArray(std::move(parents));
    inverse->setWayPointIndexArray(std::move(indices));
    return inverse;
}
