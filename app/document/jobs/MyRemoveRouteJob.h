#pragma once
// Takes the routes of the set out of the document's flight data (routes that are not in it are ignored); its
// inverse puts them back, in ascending order of their former indices, which restores the former order.
#include "MyEditJob.h"
#include "MyFlightDataTypes.h"

class MyRemoveRouteJob : public MyEditJob {
public:
    const MyRouteSet& routeSet() const { return _routeSet; }
    void setRouteSet(MyRouteSet routes) { _routeSet = std::move(routes); }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    MyRouteSet _routeSet;
};
