/*
 * Puts waypoints into their parent routes one after another and returns a removal job for the same
 * waypoints; the document itself is not used.
 */
#include "MyInsertWayPointJob.h"

#include "MyPrecondition.h"
#include "MyRemoveWayPointJob.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

std::shared_ptr<MyEditJob> MyInsertWayPointJob::run(MyDocument&)
{
    const MyWayPointArray& wayPoints = wayPointArray();
    // The three lists are parallel: entry i of each describes one insertion, so a shorter list
    // would be read past its end.
    MY_PRECONDITION(_parentRouteArray.size() == wayPoints.size());
    MY_PRECONDITION(_wayPointIndexArray.size() == wayPoints.size());
    MY_PRECONDITION(allPresent(wayPoints) && allPresent(_parentRouteArray));
    for (size_t i = 0; i < wayPoints.size(); ++i)
        wayPoints[i]->addToRoute(*_parentRouteArray[i], _wayPointIndexArray[i]);
    auto inverse = std::make_shared<MyRemoveWayPointJob>();
    inverse->setWayPointSet(MyWayPointSet(wayPoints.begin(), wayPoints.end()));
    return inverse;
}
