/*
 * Three icons are painted by hand on a transparent pixmap, and the caution sign comes from the
 * application's style. Each painted icon is a function-local static: the first call draws it and
 * later calls return the same icon. Pixmaps need a running QApplication, so none of these
 * functions may be called before it exists.
 */
#include "MyAtlasStateImages.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

namespace {

// A 16-point template image drawn at twice the resolution.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing code works in units of 16 by 16: a point at (8, 8) lands on pixel (16, 16).
    painter.scale(2, 2);
    draw(painter);
    painter.end();
    // Set once painting is over: on a pixmap that already had this ratio, the painter would scale
    // by 2 itself and the drawing would come out four times too large.
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

} // namespace

namespace MyAtlasStateImages {

QIcon lockedImage()
{
    static const QIcon icon = drawnIcon([](QPainter& painter) {
        painter.setPen(QPen(QColor(60, 60, 60), 1.6));
        painter.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse. It
        // ends at y = 6, where the two straight legs start.
        painter.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
        painter.drawLine(QPointF(4.5, 6), QPointF(4.5, 7.5));
        painter.drawLine(QPointF(11.5, 6), QPointF(11.5, 7.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 60));
        painter.drawRoundedRect(QRectF(3, 7.5, 10, 7.5), 1.5, 1.5);
    });
    return icon;
}

QIcon clockImage()
{
    static const QIcon icon = drawnIcon([](QPainter& painter) {
        painter.setPen(QPen(QColor(40, 40, 40), 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.setPen(QPen(QColor(40, 40, 40), 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 8), QPointF(8, 4));
        painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    });
    return icon;
}

QIcon removeImage()
{
    static const QIcon icon = drawnIcon([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 60));
        painter.drawRoundedRect(QRectF(2, 6.8, 12, 2.4), 1, 1);
    });
    return icon;
}

QIcon cautionImage()
{
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

} // namespace MyAtlasStateImages
