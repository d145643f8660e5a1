/*
 * Exchanges colour indices: each route's old index is collected just before the new one is
 * written, and the inverse pairs the same routes with the old ones.
 */
#include "MyChangeColorJob.h"

#include "MyPrecondition.h"
#include "MyRoute.h"

std::shared_ptr<MyEditJob> MyChangeColorJob::run(MyDocument&)
{
    const MyRouteArray& routes = routeArray();
    // Both checks precede the first write; position i of each list belongs together.
    MY_PRECONDITION(_newColorIndexArray.size() == routes.size());
    MY_PRECONDITION(allPresent(routes));
    std::vector<uint32_t> former;
    former.reserve(routes.size());
    for (size_t i = 0; i < routes.size(); ++i) {
        former.push_back(routes[i]->colorIndex());
        routes[i]->setColorIndex(_newColorIndexArray[i]);
    }
    auto inverse = std::make_shared<MyChangeColorJob>();
    inverse->setRouteArray(routes);
    inverse->setNewColorIndexArray(std::move(former));
    return inverse;
}
