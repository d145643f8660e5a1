/*
 * Passes the shared field attributes to the base item and keeps the lowest row for the widget's
 * growth limit.
 */
#include "MyTextAreaLayoutItem.h"

MyTextAreaLayoutItem::MyTextAreaLayoutItem(QString tag, MyCellInfo cellInfo, uint8_t alignment,
                                           MyTextAttr textAttr, int32_t lowerMostLevel)
    : MyFieldLayoutItem(std::move(tag), cellInfo, alignment, std::move(textAttr))
    , _lowerMostLevel(lowerMostLevel)
{
}
