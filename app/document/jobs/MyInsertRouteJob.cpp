/*
 * Checks that the index list matches the route list, adds the routes in list order, and returns a
 * removal job for the same routes.
 */
#include "MyInsertRouteJob.h"

#include "MyPrecondition.h"
#include "MyRemoveRouteJob.h"
#include "MyRoute.h"

std::shared_ptr<MyEditJob> MyInsertRouteJob::run(MyDocument& document)
{
    MyFlightData& flightData = flightDataOf(document);
    const MyRouteArray& routes = routeArray();
    MY_PRECONDITION(_routeIndexArray.size() == routes.size());
    MY_PRECONDITION(allPresent(routes));
    // Order matters: with routes 1 and 3 of four missing, adding at 1 and then 3 restores both
    // places.
    for (size_t i = 0; i < routes.size(); ++i)
        routes[i]->addToFlightData(flightData, _routeIndexArray[i]);
    auto inverse = std::make_shared<MyRemoveRouteJob>();
    inverse->setRouteSet(MyRouteSet(routes.begin(), routes.end()));
    return inverse;
}
