/*
 * Gives the base job one waypoint's dictionary and copies the index to the sibling, so undoing
 * changes the same place.
 */
#include "MyChangeWayPointValueJob.h"

#include "MyRoutePath.h"

MyValueDictionary& MyChangeWayPointValueJob::targetDictionary() const
{
    return routePath()->dictionaryAtWayPointIndex(_wayPointIndex);
}

std::shared_ptr<MyChangeTaggedValueJob> MyChangeWayPointValueJob::makeSibling() const
{
    auto sibling = std::make_shared<MyChangeWayPointValueJob>();
    sibling->setWayPointIndex(_wayPointIndex);
    return sibling;
}
