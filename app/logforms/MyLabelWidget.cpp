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
    const QRectF cell = _formView->rectForCell(_layoutItem.cellInfo());
    QRectF inner = MyInsetRect(cell, 3, 1);
    QSizeF size = QFontMetricsF(_font).size(0, _layoutItem.text());
    // The forms were drawn for a narrower font than most: a title too wide for its margins takes the whole cell
    // range inside its frame lines, and a smaller size when even that is too narrow, rather than run across a
    // frame or under a field.
    if (size.width() > inner.width()) {
        inner = MyInsetRect(cell, 1, 1);
        while (size.width() > inner.width() && _font.pixelSize() > 1) {
            _font.setPixelSize(_font.pixelSize() - 1);
            size = QFontMetricsF(_font).size(0, _layoutItem.text());
        }
    }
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
