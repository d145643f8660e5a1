#pragma once
// A one-line value of a form, addressed by its form tag. The name places the field in the tab order; it is the
// tag itself except for the second field of a tag that a form shows twice.
#include "MyCellInfo.h"
#include "MyTextAttr.h"

#include <QString>

class MyFieldLayoutItem {
public:
    MyFieldLayoutItem(QString name, QString tag, MyCellInfo cellInfo, uint8_t alignment, MyTextAttr textAttr);
    MyFieldLayoutItem(QString tag, MyCellInfo cellInfo, uint8_t alignment, MyTextAttr textAttr);

    const QString& name() const { return _name; }
    const QString& tag() const { return _tag; }
    MyCellInfo cellInfo() const { return _cellInfo; }
    uint8_t alignment() const { return _alignment; }
    const MyTextAttr& textAttr() const { return _textAttr; }

private:
    QString _name;
    QString _tag;
    MyCellInfo _cellInfo;
    uint8_t _alignment;
    MyTextAttr _textAttr;
};
