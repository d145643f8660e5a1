#pragma once
// A multi-line value of a form, which may grow downwards while its text needs room, down to the row
// lowerMostLevel. Its name is its tag.
#include "MyFieldLayoutItem.h"

class MyTextAreaLayoutItem : public MyFieldLayoutItem {
public:
    MyTextAreaLayoutItem(QString tag, MyCellInfo cellInfo, uint8_t alignment, MyTextAttr textAttr,
                         int32_t lowerMostLevel);

    int32_t lowerMostLevel() const { return _lowerMostLevel; }

private:
    int32_t _lowerMostLevel;
};
