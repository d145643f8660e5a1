#pragma once
// Version 3 of the system's own log form: version 2's left half, and a right half rebuilt on a finer grid to
// carry a club fuel plan (a reserve time in minutes, the club reserve, minimum and total). Three models share
// the layout and differ only in the speed input and the distance unit: a base factor with nautical miles
// (this class), a ground speed in knots (MyFormLayoutVKSv3_kn) and a ground speed in km/h with kilometres
// (MyFormLayoutVKSv3_km). Lines 0-15 print in the left half and 15-30 in the right half.
#include "MyFormLayoutVKS.h"

class MyFormLayoutVKSv3 : public MyFormLayoutVKS {
public:
    static const MyFormLayoutVKSv3& sharedInstance() { return makeSharedInstance<MyFormLayoutVKSv3>(); }

    // What sets one model of the layout apart.
    struct Variant {
        const char* identifier;
        const char* title;
        const char* speedLabelId; // the title of the two speed inputs
        const QString* speedTag; // the tag of the two speed inputs (their names stay base.factor.left and .right)
        const char* legDistanceLabelId; // the title of the leg distances
        const QString* legDistanceTag;
        const QString* checkpointDistanceTag; // the distance totals
    };

protected:
    explicit MyFormLayoutVKSv3(const Variant& variant);

private:
    friend class MyFormLayout;
    MyFormLayoutVKSv3();

    void constructBoxItems() override;
    void constructLabelItems() override;
    void constructFieldItems() override;
    void constructTextAreaItems() override;
    void constructNextTagDictionary() override;

    Variant _variant;
};
