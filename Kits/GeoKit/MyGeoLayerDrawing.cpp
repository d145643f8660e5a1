/*
 * Paints the erased, image and debug parts of layers on a painter whose y axis points up. Each
 * function saves the painter's state and restores it, so callers keep their pen, mode and
 * transform. Rectangles are normalized first, since layer rectangles may have negative sizes.
 */
#include "MyGeoLayerDrawing.h"

#include "MyStringDrawing.h"

#include <QPainter>
#include <QPen>

void MyEraseRect(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect.normalized(), Qt::white);
    painter.restore();
}

void MyDrawImageInRect(QPainter& painter, const QImage& image, const QRectF& in, const QRectF& from)
{
    const QRectF target = in.normalized();
    // The row flip below, in numbers: in an image 100 high, a source at y = 10 with height 20
    // starts at row 100 - 10 - 20 = 70.
    const QRectF source = from.normalized();
    // Image rows count from the top; layer pixels from the bottom.
    const QRectF imageSource(source.x(), image.height() - source.y() - source.height(), source.width(),
                             source.height());
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Moves the origin to the target's upper edge; the flip then makes y run downwards as image
    // rows do. For a target at y = 30 with height 20, row 0 lands at 50 and the last row ends at
    // 30.
    painter.translate(target.x(), target.y() + target.height());
    painter.scale(1, -1);
    painter.drawImage(QRectF(0, 0, target.width(), target.height()), image, imageSource);
    painter.restore();
}

void MyFillDebugRect(QPainter& painter, const QRectF& rect, bool decoded)
{
    if (!decoded) {
        MyEraseRect(painter, rect);
        return;
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect.normalized(), Qt::green);
    painter.restore();
}

void MyDrawDebugFrame(QPainter& painter, const QRectF& rect, const QString& text)
{
    painter.save();
    QPen pen(Qt::blue);
    pen.setWidthF(4);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF frame = rect.normalized();
    painter.drawRect(frame);
    const QRectF textRect = frame.adjusted(8, 8, -8, -8);
    if (textRect.width() > 0 && textRect.height() > 0) // no room, no text
        MyDrawStringInRect(painter, text, textRect);
    painter.restore();
}
