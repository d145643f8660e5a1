#pragma once
// Sets the mask of wanted logs of each route; its inverse restores the former masks.
#include "MyRouteJob.h"

class MyChangeDocumentMaskJob : public MyRouteJob {
public:
    const std::vector<uint32_t>& newDocumentMaskArray() const { return _newDocumentMaskArray; }
    void setNewDocumentMaskArray(std::vector<uint32_t> masks) { _newDocumentMaskArray = std::move(masks); }
    // A one-element list: the job is built for one route at a time.
    void setNewDocumentMask(uint32_t mask) { _newDocumentMaskArray = {mask}; }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    std::vector<uint32_t> _newDocumentMaskArray;
};
