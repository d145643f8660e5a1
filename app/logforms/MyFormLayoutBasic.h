#pragma once
// The basic log form: two halves of ten legs each (21 waypoints a page) with departure and destination weather,
// landing and take-off times and one base factor per half; no route header, frequencies or fuel block.
// Lines 0-10 print in the left half and 10-20 in the right half, line 10 in both.
#include "MyFormLayoutModel.h"

class MyFormLayoutBasic : public MyFormLayoutModel {
public:
    static const MyFormLayoutBasic& sharedInstance() { return makeSharedInstance<MyFormLayoutBasic>(); }

private:
    friend class MyFormLayout;
    MyFormLayoutBasic();

    void constructBoxItems() override;
    void constructLabelItems() override;
    void constructFieldItems() override;
    void constructTextAreaItems() override;
    void constructNextTagDictionary() override;
};
