#pragma once
// Version 3 of the system's own log form with the speed entered as a ground speed in km/h and the distances in
// kilometres.
#include "MyFormLayoutVKSv3.h"

class MyFormLayoutVKSv3_km : public MyFormLayoutVKSv3 {
public:
    static const MyFormLayoutVKSv3_km& sharedInstance() { return makeSharedInstance<MyFormLayoutVKSv3_km>(); }

private:
    friend class MyFormLayout;
    MyFormLayoutVKSv3_km();
};
