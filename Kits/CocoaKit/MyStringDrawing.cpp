/*
 * Draws and measures text in painters whose y axis points up. Both drawing functions end in one
 * helper that flips the painter locally, fills the background if there is one and lays the text
 * out in a box at the flipped origin. Drawing at a point measures first, with the same font, to
 * get that box.
 */
#include "MyStringDrawing.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace {

void drawText(QPainter& painter, const QString& text, const QRectF& rect, const MyTextAttributes& attributes, int flags)
{
    painter.save();
    // Text runs down from the rectangle's top edge: flip locally so that glyphs stand upright.
    painter.translate(rect.x(), rect.y() + rect.height());
    // For a rectangle at y 10 and 20 high, the origin now lies at 30 and box y 20 falls on 10.
    painter.scale(1, -1);
    const QRectF box(0, 0, rect.width(), rect.height());
    if (attributes.backgroundColor.isValid())
        painter.fillRect(box, attributes.backgroundColor);
    painter.setFont(attributes.font);
    painter.setPen(attributes.foregroundColor);
    painter.drawText(box, flags, text);
    painter.restore();
}

} // namespace

QFont MyTextAttributes::defaultFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    return font;
}

QSizeF MySizeWithAttributes(const QString& text, const MyTextAttributes& attributes)
{
    const QFontMetricsF metrics(attributes.font);
    // The huge rectangle sets no practical limit; without a wrap flag, only breaks in the text
    // start new lines.
    return metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text).size();
}

void MyDrawStringInRect(QPainter& painter, const QString& text, const QRectF& rect, const MyTextAttributes& attributes)
{
    drawText(painter, text, rect, attributes, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

void MyDrawStringAtPoint(QPainter& painter, const QString& text, QPointF point, const MyTextAttributes& attributes)
{
    // Measured, so not wrapped: rounding must not break a line that fits.
    drawText(painter, text, QRectF(point, MySizeWithAttributes(text, attributes)), attributes,
             Qt::AlignLeft | Qt::AlignTop);
}
