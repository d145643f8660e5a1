/*
 * Gives the base job one page's dictionary and copies the page index to the sibling, so undoing
 * reaches the same page.
 */
#include "MyChangePageValueJob.h"

#include "MyRoutePath.h"

MyValueDictionary& MyChangePageValueJob::targetDictionary() const
{
    return routePath()->dictionaryAtRoutePageIndex(_routePageIndex);
}

std::shared_ptr<MyChangeTaggedValueJob> MyChangePageValueJob::makeSibling() const
{
    auto sibling = std::make_shared<MyChangePageValueJob>();
    sibling->setRoutePageIndex(_routePageIndex);
    return sibling;
}
