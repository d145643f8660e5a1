#pragma once
// Drawing into an image through a y-up painter, as the map view sets it up, and reading back the destination's
// unit squares.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <cmath>

// An image of the destination area, filled with `background` before drawing.
template <typename Draw>
QImage render(const QRectF& area, Draw draw, QRgb background = qRgb(0, 0, 0))
{
    QImage image(int(std::lround(area.width())), int(std::lround(area.height())), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.translate(-area.x(), area.y() + area.height());
    painter.scale(1, -1);
    draw(painter);
    return image;
}

// The pixel drawn on the destination's unit square [x, x + 1) × [y, y + 1) (y up).
inline QRgb pixelAt(const QImage& image, const QRectF& area, int x, int y)
{
    return image.pixel(int(x - area.x()), int(area.y() + area.height()) - y - 1);
}
