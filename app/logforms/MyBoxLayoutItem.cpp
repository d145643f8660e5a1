/*
 * Stores the cell range and the optional fill colour as given.
 */
#include "MyBoxLayoutItem.h"

MyBoxLayoutItem::MyBoxLayoutItem(MyCellInfo cellInfo, std::optional<QColor> color)
    : _cellInfo(cellInfo)
    , _color(std::move(color))
{
}
