#pragma once
// Sets the colour index of each route; its inverse restores the former indices.
#include "MyRouteJob.h"

class MyChangeColorJob : public MyRouteJob {
public:
    const std::vector<uint32_t>& newColorIndexArray() const { return _newColorIndexArray; }
    void setNewColorIndexArray(std::vector<uint32_t> indices) { _newColorIndexArray = std::move(indices); }
    // One index for every route of the current route list (so set the routes first).
    void setNewColorIndex(uint32_t index) { _newColorIndexArray.assign(routeArray().size(), index); }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    std::vector<uint32_t> _newColorIndexArray;
};
