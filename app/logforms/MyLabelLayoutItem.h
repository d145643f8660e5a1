#pragma once
// A fixed text of a form, already localized by the model that made it.
#include "MyCellInfo.h"
#include "MyTextAttr.h"

#include <QString>

class MyLabelLayoutItem {
public:
    MyLabelLayoutItem(QString text, MyCellInfo cellInfo, uint8_t alignment, MyTextAttr textAttr);

    const QString& text() const { return _text; }
    MyCellInfo cellInfo() const { return _cellInfo; }
    uint8_t alignment() const { return _alignment; }
    const MyTextAttr& textAttr() const { return _textAttr; }

private:
    QString _text;
    MyCellInfo _cellInfo;
    uint8_t _alignment;
    MyTextAttr _textAttr;
};
