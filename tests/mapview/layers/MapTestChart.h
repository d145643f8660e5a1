#pragma once
// The chart of the map tests: a plate carrée (proj=eqc on GRS80, a = 6378137 m) at 200 m per pixel whose pixel
// (0, 0) lies at latitude 45° N, longitude 0°. Positions are chosen in chart pixels and turned into radians by
// the projection's own formulas (x = a·λ, y = a·φ), independently of the code under test; cs2cs agrees:
// 4/60° of longitude is 7421.299 m, so 4 NM measured along the parallel is 37.10650 pixels.
#include "MyGeoLayer.h"
#include "MyGeoLayerDrawing.h"

#include <QImage>
#include <QPainter>
#include <numbers>

namespace maptest {

inline constexpr double earthRadius = 6378137.0;
inline constexpr double metresPerPixel = 200.0;
inline constexpr double originLatitude = std::numbers::pi / 4;
inline constexpr double symbolWidth = 37.106496931091186; // 4 NM in pixels at scale 1

inline double latitudeOfY(double y)
{
    return y * metresPerPixel / earthRadius + originLatitude;
}

inline double longitudeOfX(double x)
{
    return x * metresPerPixel / earthRadius;
}

// A white chart of the given size in pixels.
class ChartLayer : public MyGeoLayer {
public:
    explicit ChartLayer(QSizeF size) : _size(size) {}

    QRectF bounds() const override { return QRectF(QPointF(0, 0), _size); }
    std::shared_ptr<const MyGeoReference> reference() const override
    {
        return MyGeoReference::create(
            QTransform(metresPerPixel, 0, 0, metresPerPixel, 0, earthRadius * originLatitude));
    }
    std::shared_ptr<const MyGeoProjection> projection() const override { return _projection; }
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF&, const QRectF&, uint32_t) override
    {
        MyEraseRect(painter, inRect);
    }

    // None makes every conversion fail.
    std::shared_ptr<const MyGeoProjection> _projection = MyGeoProjection::create();

private:
    QSizeF _size;
};

// A white image of the chart's size with a painter whose user space is y-up, as the map view sets it.
struct Canvas {
    explicit Canvas(QSize size) : image(size, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
    }
    QImage image;

    // The pixel under a view point (y up).
    QColor pixel(QPointF viewPoint) const
    {
        return image.pixelColor(int(std::floor(viewPoint.x())), int(std::floor(image.height() - viewPoint.y())));
    }
};

inline void flip(QPainter& painter, int height)
{
    painter.translate(0, height);
    painter.scale(1, -1);
}

} // namespace maptest
