#include "MyLabelWidget.h"

#include "MyAlignInRect.h"
#include "MyFormView.h"
#include "MyRect.h"

#include <QFontMetricsF>
#include <QPainter>

MyLabelWidget::MyLabelWidget(const MyLabelLayoutItem& layoutItem, MyFormView& formView)
    : MyWidget(formView)
    , _layoutItem(layoutItem)
{
    computeTextAttrAndBounds();
}

void MyLabelWidget::computeTextAttrAndBounds()
{
    _font = scaledFont(_layoutItem.textAttr());
    _textAlignment = textAlignmentFromAlignment(_layoutItem.alignment());
    const QRectF inner = MyInsetRect(_formView->rectForCell(_layoutItem.cellInfo()), 3, 1);
    const QSizeF size = QFontMetricsF(_font).size(0, _layoutItem.text());
    _bounds = MyAlignInRect(size, _layoutItem.alignment(), _formView->isFlipped(), inner);
}

void MyLabelWidget::drawRect(QPainter& painter, const QRectF&)
{
    painter.save();
    painter.setFont(_font);
    painter.setPen(_layoutItem.textAttr().color);
    // The bounds are the text's own size: no wrapping, whatever the rounding of the measure.
    painter.drawText(_bounds, int(_textAlignment | Qt::AlignTop | Qt::TextDontClip), _layoutItem.text());
    painter.restore();
}
