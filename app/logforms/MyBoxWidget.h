#pragma once
// An outlined cell range of a form, filled when its item has a colour.
#include "MyBoxLayoutItem.h"
#include "MyWidget.h"

class MyBoxWidget : public MyWidget {
public:
    MyBoxWidget(const MyBoxLayoutItem& layoutItem, MyFormView& formView);

    void drawRect(QPainter& painter, const QRectF& rect) override;
    QRectF bounds() const override { return _bounds; }

private:
    MyBoxLayoutItem _layoutItem;
    QRectF _bounds;
};
