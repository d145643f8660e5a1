#pragma once
// Puts each waypoint into its parent route at its index (the not-found marker or the count appends); its
// inverse removes them again.
#include "MyWayPointArrayJob.h"

class MyInsertWayPointJob : public MyWayPointArrayJob {
public:
    const MyRouteArray& parentRouteArray() const { return _parentRouteArray; }
    void setParentRouteArray(MyRouteArray routes) { _parentRouteArray = std::move(routes); }
    void setParentRoute(std::shared_ptr<MyRoute> route) { _parentRouteArray = {std::move(route)}; }
    const std::vector<uint64_t>& wayPointIndexArray() const { return _wayPointIndexArray; }
    void setWayPointIndexArray(std::vector<uint64_t> indices) { _wayPointIndexArray = std::move(indices); }
    void setWayPointIndex(uint64_t index) { _wayPointIndexArray = {index}; }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    MyRouteArray _parentRouteArray;
    std::vector<uint64_t> _wayPointIndexArray;
};
