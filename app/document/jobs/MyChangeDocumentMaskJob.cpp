/*
 * Exchanges the routes' document masks, collecting the old ones in route order for the inverse.
 */
#include "MyChangeDocumentMaskJob.h"

#include "MyPrecondition.h"
#include "MyRoute.h"

std::shared_ptr<MyEditJob> MyChangeDocumentMaskJob::run(MyDocument&)
{
    const MyRouteArray& routes = routeArray();
    // A mask given through setNewDocumentMask makes a list of one, so the job must then hold
    // exactly one route.
    MY_PRECONDITION(_newDocumentMaskArray.size() == routes.size());
    MY_PRECONDITION(allPresent(routes));
    std::vector<uint32_t> former;
    former.reserve(routes.size());
    for (size_t i = 0; i < routes.size(); ++i) {
        former.push_back(routes[i]->associatedDocuments());
        routes[i]->setAssociatedDocuments(_newDocumentMaskArray[i]);
    }
    auto inverse = std::make_shared<MyChangeDocumentMaskJob>();
    inverse->setRouteArray(routes);
    inverse->setNewDocumentMaskArray(std::move(former));
    return inverse;
}
