/*
 * Turns the cell range into a rectangle once, at construction, and paints from that stored
 * rectangle.
 */
#include "MyBoxWidget.h"

#include "MyFormView.h"

#include <QPainter>

MyBoxWidget::MyBoxWidget(const MyBoxLayoutItem& layoutItem, MyFormView& formView)
    : MyWidget(formView)
    , _layoutItem(layoutItem)
    , _bounds(formView.rectForCell(layoutItem.cellInfo()))
{
}

void MyBoxWidget::drawRect(QPainter& painter, const QRectF&)
{
    painter.save();
    if (_layoutItem.color())
        painter.fillRect(_bounds, *_layoutItem.color());
    // Drawn after the fill, which would otherwise paint over the outline.
    frameRect(painter, _bounds, frameColor());
    painter.restore();
}
