/*
 * Holds the ordered waypoint list that a derived job works on, sharing ownership of its waypoints.
 */
#pragma once
// A job on a list of waypoints.
#include "MyEditJob.h"
#include "MyFlightDataTypes.h"

class MyWayPointArrayJob : public MyEditJob {
public:
    const MyWayPointArray& wayPointArray() const { return _wayPointArray; }
    void setWayPointArray(MyWayPointArray wayPoints) { _wayPointArray = std::move(wayPoints); }
    // Replaces the whole list with this one waypoint; it does not append.
    void setWayPoint(std::shared_ptr<MyWayPoint> wayPoint) { _wayPointArray = {std::move(wayPoint)}; }

private:
    MyWayPointArray _wayPointArray;
};
