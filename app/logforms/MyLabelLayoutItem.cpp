/*
 * Takes the text and its attributes by value and moves them in, sparing a temporary text a copy.
 */
#include "MyLabelLayoutItem.h"

MyLabelLayoutItem::MyLabelLayoutItem(QString text, MyCellInfo cellInfo, uint8_t alignment, MyTextAttr textAttr)
    : _text(std::move(text))
    , _cellInfo(cellInfo)
    , _alignment(alignment)
    , _textAttr(std::move(textAttr))
{
}
