#include "MyRemoveRouteJob.h"

#include "MyFlightData.h"
#include "MyInsertRouteJob.h"
#include "MyRoute.h"

#include <algorithm>

std::shared_ptr<MyEditJob> MyRemoveRouteJob::run(MyDocument& document)
{
    MyFlightData& flightData = flightDataOf(document);
    MyRouteArray removed;
    std::vector<uint64_t> indices;
    // From the last route to the first, so that each index is the one the route had before any removal.
    for (size_t index = flightData.routeArray().size(); index-- > 0;) {
        std::shared_ptr<MyRoute> route = flightData.routeArray()[index];
        if (!_routeSet.contains(route))
            continue;
        removed.push_back(route);
        indices.push_back(index);
        route->removeFromFlightData();
    }
    std::reverse(removed.begin(), removed.end());
    std::reverse(indices.begin(), indices.end());
    auto inverse = std::make_shared<MyInsertRouteJob>();
    inverse->setRouteArray(std::move(removed));
    inverse->setRouteIndexArray(std::move(indices));
    return inverse;
}
