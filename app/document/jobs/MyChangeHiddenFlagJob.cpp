/*
 * Exchanges the routes' hidden flags, keeping the old ones in route order for the inverse: hiding
 * routes flagged [false, true] yields an inverse with [false, true].
 */
#include "MyChangeHiddenFlagJob.h"

#include "MyPrecondition.h"
#include "MyRoute.h"

std::shared_ptr<MyEditJob> MyChangeHiddenFlagJob::run(MyDocument&)
{
    const MyRouteArray& routes = routeArray();
    MY_PRECONDITION(_newHiddenFlagArray.size() == routes.size());
    MY_PRECONDITION(allPresent(routes));
    std::vector<bool> former;
    former.reserve(routes.size());
    for (size_t i = 0; i < routes.size(); ++i) {
        former.push_back(routes[i]->isHidden());
        routes[i]->setHidden(_newHiddenFlagArray[i]);
    }
    auto inverse = std::make_shared<MyChangeHiddenFlagJob>();
    inverse->setRouteArray(routes);
    inverse->setNewHiddenFlagArray(std::move(former));
    return inverse;
}
