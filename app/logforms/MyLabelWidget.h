#pragma once
// A fixed text of a form, placed in its cell range by the item's alignment, narrowed to fit the range.
#include "MyLabelLayoutItem.h"
#include "MyWidget.h"

class MyLabelWidget : public MyWidget {
public:
    MyLabelWidget(const MyLabelLayoutItem& layoutItem, MyFormView& formView);

    void drawRect(QPainter& painter, const QRectF& rect) override;
    QRectF bounds() const override { return _bounds; }

private:
    void computeTextAttrAndBounds();

    MyLabelLayoutItem _layoutItem;
    QRectF _bounds;
    QFont _font;
    Qt::Alignment _textAlignment = Qt::AlignLeft;
};
