#pragma once
// Takes the waypoints of the set out of their routes in the document's flight data (waypoints of no route of it
// are ignored); its inverse puts them back, route by route in ascending order of their former indices.
// The job does not remove emptied routes: its builders remove the whole route instead.
#include "MyEditJob.h"
#include "MyFlightDataTypes.h"

class MyRemoveWayPointJob : public MyEditJob {
public:
    const MyWayPointSet& wayPointSet() const { return _wayPointSet; }
    void setWayPointSet(MyWayPointSet wayPoints) { _wayPointSet = std::move(wayPoints); }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    MyWayPointSet _wayPointSet;
};
