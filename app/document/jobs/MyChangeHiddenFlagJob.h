#pragma once
// Hides or shows each route; its inverse restores the former flags.
#include "MyRouteJob.h"

class MyChangeHiddenFlagJob : public MyRouteJob {
public:
    const std::vector<bool>& newHiddenFlagArray() const { return _newHiddenFlagArray; }
    void setNewHiddenFlagArray(std::vector<bool> flags) { _newHiddenFlagArray = std::move(flags); }
    // One flag for every route of the current route list (so set the routes first).
    void setNewHiddenFlag(bool hidden) { _newHiddenFlagArray.assign(routeArray().size(), hidden); }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    std::vector<bool> _newHiddenFlagArray;
};
