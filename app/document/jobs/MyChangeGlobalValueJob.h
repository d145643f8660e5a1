#pragma once
// A log value of the route path's direction as a whole (the route's forward or backward dictionary).
#include "MyChangeTaggedValueJob.h"

class MyChangeGlobalValueJob : public MyChangeTaggedValueJob {
protected:
    MyValueDictionary& targetDictionary() const override;
    std::shared_ptr<MyChangeTaggedValueJob> makeSibling() const override;
};
