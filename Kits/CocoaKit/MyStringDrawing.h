#pragma once
// Text drawn upright in a painter whose user space is y up (layers and unflipped views draw that way), with a small
// set of attributes in place of an attributed-string dictionary.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

struct MyTextAttributes {
    QFont font = defaultFont();
    QColor foregroundColor = Qt::black;
    QColor backgroundColor; // invalid: no background

    // The font of text drawn without attributes: the application's family, 12 units high (1 unit = 1 point =
    // 1 layer pixel).
    static QFont defaultFont();
};

// The size of the text's box (every line).
QSizeF MySizeWithAttributes(const QString& text, const MyTextAttributes& attributes);

// The text from the rectangle's top edge (its larger y) down, left-aligned, wrapped to its width; the background, if
// any, fills the rectangle.
void MyDrawStringInRect(QPainter& painter, const QString& text, const QRectF& rect,
                        const MyTextAttributes& attributes = MyTextAttributes());
// The text's box with its lower-left corner at the point.
void MyDrawStringAtPoint(QPainter& painter, const QString& text, QPointF point,
                         const MyTextAttributes& attributes = MyTextAttributes());
