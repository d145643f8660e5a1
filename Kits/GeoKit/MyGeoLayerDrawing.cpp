#include "MyGeoLayerDrawing.h"

#include <QPainter>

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
    const QRectF source = from.normalized();
    // Image rows count from the top; layer pixels from the bottom.
    const QRectF imageSource(source.x(), image.height() - source.y() - source.height(), source.width(),
                             source.height());
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.translate(target.x(), target.y() + target.height());
    painter.scale(1, -1);
    painter.drawImage(QRectF(0, 0, target.width(), target.height()), image, imageSource);
    painter.restore();
}
