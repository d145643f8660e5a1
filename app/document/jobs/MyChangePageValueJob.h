#pragma once
// A log value of one page of the route path's direction; missing pages up to that one are created (and stay
// when the job is undone).
#include "MyChangeTaggedValueJob.h"

class MyChangePageValueJob : public MyChangeTaggedValueJob {
public:
    int32_t routePageIndex() const { return _routePageIndex; }
    void setRoutePageIndex(int32_t index) { _routePageIndex = index; }

protected:
    MyValueDictionary& targetDictionary() const override;
    std::shared_ptr<MyChangeTaggedValueJob> makeSibling() const override;

private:
    int32_t _routePageIndex = -1;
};
