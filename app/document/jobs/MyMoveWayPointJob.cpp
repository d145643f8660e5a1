/*
 * Overwrites a waypoint's position and returns a job of the same type aimed at the former one.
 */
#include "MyMoveWayPointJob.h"

#include "MyPrecondition.h"
#include "MyWayPoint.h"

std::shared_ptr<MyEditJob> MyMoveWayPointJob::run(MyDocument&)
{
    MY_PRECONDITION(wayPoint() != nullptr);
    MyWayPoint& point = *wayPoint();
    auto inverse = std::make_shared<MyMoveWayPointJob>();
    inverse->setWayPoint(wayPoint());
    // The former coordinates are read before the setters below replace them.
    inverse->setNewLatitude(point.latitude());
    inverse->setNewLongitude(point.longitude());
    point.setLatitude(_newLatitude);
    point.setLongitude(_newLongitude);
    return inverse;
}
