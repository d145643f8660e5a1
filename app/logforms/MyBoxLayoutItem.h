#pragma once
// An outlined rectangle of a form, also filled when it has a colour.
#include "MyCellInfo.h"

#include <QColor>
#include <optional>

class MyBoxLayoutItem {
public:
    MyBoxLayoutItem(MyCellInfo cellInfo, std::optional<QColor> color);

    MyCellInfo cellInfo() const { return _cellInfo; }
    const std::optional<QColor>& color() const { return _color; }

private:
    MyCellInfo _cellInfo;
    std::optional<QColor> _color;
};
