#pragma once
// Version 2 of the system's own log form: version 1 with two grid rows per line, so that each leg straddles two
// waypoints, fifteen legs per half (31 waypoints a page, lines 0-15 left and 15-30 right, line 15 in both), a
// notes area per half on the elastic row under the header, and no unit titles beside the totals.
#include "MyFormLayoutVKSv1.h"

class MyFormLayoutVKSv2 : public MyFormLayoutVKSv1 {
public:
    static const MyFormLayoutVKSv2& sharedInstance() { return makeSharedInstance<MyFormLayoutVKSv2>(); }

private:
    friend class MyFormLayout;
    MyFormLayoutVKSv2();

    void constructLogFrameBoxItems() override;
    void constructTotalLabelItems() override;
    void constructTextAreaItems() override;
};
