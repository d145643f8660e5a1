#pragma once
// Version 3 of the system's own log form with the speed entered as a ground speed in knots.
#include "MyFormLayoutVKSv3.h"

class MyFormLayoutVKSv3_kn : public MyFormLayoutVKSv3 {
public:
    static const MyFormLayoutVKSv3_kn& sharedInstance() { return makeSharedInstance<MyFormLayoutVKSv3_kn>(); }

private:
    friend class MyFormLayout;
    MyFormLayoutVKSv3_kn();
};
