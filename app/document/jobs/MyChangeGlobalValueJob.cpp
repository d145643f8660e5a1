/*
 * Gives the base job the dictionary of the path's whole direction; siblings need no index.
 */
#include "MyChangeGlobalValueJob.h"

#include "MyRoutePath.h"

MyValueDictionary& MyChangeGlobalValueJob::targetDictionary() const
{
    return routePath()->dictionary();
}

std::shared_ptr<MyChangeTaggedValueJob> MyChangeGlobalValueJob::makeSibling() const
{
    return std::make_shared<MyChangeGlobalValueJob>();
}
