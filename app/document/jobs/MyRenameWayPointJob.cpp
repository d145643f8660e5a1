/*
 * Replaces a waypoint's name and returns the same kind of job holding the old one.
 */
#include "MyRenameWayPointJob.h"

#include "MyPrecondition.h"
#include "MyWayPoint.h"

std::shared_ptr<MyEditJob> MyRenameWayPointJob::run(MyDocument&)
{
    MY_PRECONDITION(wayPoint() != nullptr);
    auto inverse = std::make_shared<MyRenameWayPointJob>();
    inverse->setWayPoint(wayPoint());
    // Taken before setName overwrites it.
    inverse->setNewName(wayPoint()->name());
    wayPoint()->setName(_newName);
    return inverse;
}
