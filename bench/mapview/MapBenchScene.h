#pragma once
// What the map view's benchmarks draw on: a plate carrée chart whose scale in metres per pixel each benchmark
// sets (200 gives a symbol width of 37 pixels, 742 of 10), and routes flown across it.
#include "MyFlightData.h"
#include "MyGeoLayer.h"
#include "MyGeoLayerDrawing.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <QPainter>
#include <cmath>
#include <numbers>
#include <random>

namespace mapbench {

inline constexpr double earthRadius = 6378137.0;
inline constexpr double originLatitude = std::numbers::pi / 4;

inline double latitudeOfY(double y, double metresPerPixel)
{
    return y * metresPerPixel / earthRadius + originLatitude;
}

inline double longitudeOfX(double x, double metresPerPixel)
{
    return x * metresPerPixel / earthRadius;
}

// The chart: its bounds start at (0, 0); it draws a blank.
class ChartLayer : public MyGeoLayer {
public:
    ChartLayer(QSizeF size, double metresPerPixel)
        : _size(size), _reference(MyGeoReference::create(
                           QTransform(metresPerPixel, 0, 0, metresPerPixel, 0, earthRadius * originLatitude)))
    {
    }
    QRectF bounds() const override { return QRectF(QPointF(0, 0), _size); }
    std::shared_ptr<const MyGeoReference> reference() const override { return _reference; }
    std::shared_ptr<const MyGeoProjection> projection() const override { return _projection; }
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF&, const QRectF&, uint32_t) override
    {
        MyEraseRect(painter, inRect);
    }

private:
    QSizeF _size;
    std::shared_ptr<const MyGeoReference> _reference;
    std::shared_ptr<const MyGeoProjection> _projection = MyGeoProjection::create();
};

// Routes flown across the area: legs of 10 to 30 NM, each turning up to 60° from the previous one, bouncing off
// the edges of the area.
inline void addRoutes(MyFlightData& flightData, int routeCount, int wayPointCount, QSizeF area, double metresPerPixel,
                      std::mt19937& random)
{
    const double pixelsPerNm = 1852.0 / metresPerPixel;
    std::uniform_real_distribution<double> x(0, area.width());
    std::uniform_real_distribution<double> y(0, area.height());
    std::uniform_real_distribution<double> heading(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> turn(-std::numbers::pi / 3, std::numbers::pi / 3);
    std::uniform_real_distribution<double> legNm(10, 30);
    for (int r = 0; r < routeCount; ++r) {
        auto route = std::make_shared<MyRoute>();
        route->setColorIndex(unsigned(r % 4));
        QPointF p(x(random), y(random));
        double course = heading(random);
        for (int w = 0; w < wayPointCount; ++w) {
            std::make_shared<MyWayPoint>(QStringLiteral("WP"), latitudeOfY(p.y(), metresPerPixel),
                                         longitudeOfX(p.x(), metresPerPixel))
                ->addToRoute(*route);
            course += turn(random);
            const double length = legNm(random) * pixelsPerNm;
            QPointF next = p + QPointF(std::cos(course), std::sin(course)) * length;
            if (next.x() < 0 || next.x() > area.width()) {
                course = std::numbers::pi - course;
                next.setX(p.x() + std::cos(course) * length);
            }
            if (next.y() < 0 || next.y() > area.height()) {
                course = -course;
                next.setY(p.y() + std::sin(course) * length);
            }
            p = next;
        }
        route->addToFlightData(flightData);
    }
}

// The painter of an image as the map view sets it up: y up.
inline void flipPainter(QPainter& painter, double height)
{
    painter.translate(0, height);
    painter.scale(1, -1);
}

} // namespace mapbench
