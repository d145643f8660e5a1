/*
 * Keeps a field's description; the shorter constructor uses the tag as the name too.
 */
#include "MyFieldLayoutItem.h"

MyFieldLayoutItem::MyFieldLayoutItem(QString name, QString tag, MyCellInfo cellInfo, uint8_t alignment,
                                     MyTextAttr textAttr)
    : _name(std::move(name))
    , _tag(std::move(tag))
    , _cellInfo(cellInfo)
    , _alignment(alignment)
    , _textAttr(std::move(textAttr))
{
}

// The tag is copied for both arguments: moving it into one could empty the other.
MyFieldLayoutItem::MyFieldLayoutItem(QString tag, MyCellInfo cellInfo, uint8_t alignment, MyTextAttr textAttr)
    : MyFieldLayoutItem(tag, tag, cellInfo, alignment, std::move(textAttr))
{
}
