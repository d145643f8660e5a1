#pragma once
// A log value of one waypoint in the route path's direction (the index counts in path order).
#include "MyChangeTaggedValueJob.h"

class MyChangeWayPointValueJob : public MyChangeTaggedValueJob {
public:
    int32_t wayPointIndex() const { return _wayPointIndex; }
    void setWayPointIndex(int32_t index) { _wayPointIndex = index; }

protected:
    MyValueDictionary& targetDictionary() const override;
    std::shared_ptr<MyChangeTaggedValueJob> makeSibling() const override;

private:
    int32_t _wayPointIndex = -1;
};
