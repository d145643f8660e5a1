/*
 * Paints two small cursor pictures by code and wraps each in a cursor that lives until the program
 * ends. Each picture is a function that draws its strokes with the pen it is handed, and a shared
 * helper runs it twice to get the outline.
 */
#include "MyMapCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A picture drawn twice, in white a little wider under the black, so that it shows on any chart.
template <typename Paint>
QPixmap outlinedPicture(int size, Paint paint)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so it must be cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // White has to come first: the black strokes then cover its middle and leave a rim of 0.9 on
    // each side.
    paint(painter, QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    paint(painter, QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return pixmap;
}

QPixmap arrowCrossImage()
{
    return outlinedPicture(16, [](QPainter& painter, const QPen& pen) {
        painter.setPen(pen);
        const QPointF c(8, 8);
        // The two lines through the centre, each end with its arrowhead.
        painter.drawLine(QPointF(2, 8), QPointF(14, 8));
        painter.drawLine(QPointF(8, 2), QPointF(8, 14));
        for (const QPointF& direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            const QPointF tip = c + 6 * direction;
            // For the direction (1, 0) the tip is (14, 8) and the normal (0, -1), so the two barbs
            // end at (11.5, 5.5) and (11.5, 10.5).
            const QPointF normal(direction.y(), -direction.x());
            painter.drawLine(tip, tip - 2.5 * direction + 2.5 * normal);
            painter.drawLine(tip, tip - 2.5 * direction - 2.5 * normal);
        }
    });
}

QPixmap zoomInImage()
{
    return outlinedPicture(20, [](QPainter& painter, const QPen& pen) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(7.5, 7.5), 5.5, 5.5);
        painter.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
        painter.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
        QPen handle = pen;
        // The handle is thicker than the glass but keeps the same rim, as both passes widen by the
        // same amount: 4.5 in white, 2.7 in black.
        handle.setWidthF(pen.widthF() + 1.5);
        painter.setPen(handle);
        painter.drawLine(QPointF(11.5, 11.5), QPointF(17.5, 17.5));
    });
}

} // namespace

const QCursor& MyArrowCrossCursor()
{
    // Made at the first call and not at program start, because a pixmap needs the running GUI
    // application.
    static const QCursor cursor(arrowCrossImage(), 8, 8);
    return cursor;
}

const QCursor& MyZoomInCursor()
{
    static const QCursor cursor(zoomInImage(), 0, 0);
    return cursor;
}
