#pragma once
// A rectangle as an immutable value object, so that it can travel in a notification (the layer notification
// carries the changed rectangle in one) and be handed between threads.
#include <QMetaType>
#include <QRectF>

class MyRectObj {
public:
    MyRectObj() = default; // the zero rectangle
    explicit MyRectObj(const QRectF& rect) : _rect(rect) {}

    QRectF rect() const { return _rect; }

private:
    QRectF _rect {0, 0, 0, 0};
};

Q_DECLARE_METATYPE(MyRectObj)
