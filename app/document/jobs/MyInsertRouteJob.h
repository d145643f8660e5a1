#pragma once
// Puts each route into the document's flight data at its index (the not-found marker or the count appends);
// its inverse removes them again.
#include "MyRouteJob.h"

class MyInsertRouteJob : public MyRouteJob {
public:
    const std::vector<uint64_t>& routeIndexArray() const { return _routeIndexArray; }
    void setRouteIndexArray(std::vector<uint64_t> indices) { _routeIndexArray = std::move(indices); }
    void setRouteIndex(uint64_t index) { _routeIndexArray = {index}; }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    std::vector<uint64_t> _routeIndexArray;
};
