/*
 * Keeps shared ownership of the one waypoint that a derived job edits; it is null until set.
 */
#pragma once
// A job on one waypoint.
#include "MyEditJob.h"
#include "MyFlightDataTypes.h"

class MyWayPointJob : public MyEditJob {
public:
    const std::shared_ptr<MyWayPoint>& wayPoint() const { return _wayPoint; }
    void setWayPoint(std::shared_ptr<MyWayPoint> wayPoint) { _wayPoint = std::move(wayPoint); }

private:
    std::shared_ptr<MyWayPoint> _wayPoint;
};
