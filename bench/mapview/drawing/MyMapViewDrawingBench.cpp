// The first drawing of the routes after something changed them, in a heavy scene: 20 routes of 50 waypoints
// across a full 1920 × 1080 view, the painter flipped as the map view flips it. After a zoom (or a job, which
// drops the same caches) every route is drawn again; after a click only the selection changed.
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyGeoLayer.h"
#include "MyGeoLayerDrawing.h"
#include "MyGeoScaleLayer.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <numbers>
#include <random>

namespace {

// A plate carrée whose scale in metres per pixel the benchmark sets: 200 gives a symbol width of 37 pixels,
// 742 of 10.
constexpr double earthRadius = 6378137.0;
constexpr double originLatitude = std::numbers::pi / 4;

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

// Routes flown across the view: legs of 10 to 30 NM turning up to 60° at each waypoint, bouncing off the edges.
void addRoutes(MyFlightData& flightData, QSizeF area, double metresPerPixel)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, area.width());
    std::uniform_real_distribution<double> y(0, area.height());
    std::uniform_real_distribution<double> heading(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> turn(-std::numbers::pi / 3, std::numbers::pi / 3);
    std::uniform_real_distribution<double> legNm(10, 30);
    const double pixelsPerNm = 1852.0 / metresPerPixel;
    for (int r = 0; r < 20; ++r) {
        auto route = std::make_shared<MyRoute>();
        route->setColorIndex(unsigned(r % 4));
        QPointF p(x(random), y(random));
        double course = heading(random);
        for (int w = 0; w < 50; ++w) {
            const double latitude = p.y() * metresPerPixel / earthRadius + originLatitude;
            const double longitude = p.x() * metresPerPixel / earthRadius;
            std::make_shared<MyWayPoint>(QStringLiteral("WP"), latitude, longitude)->addToRoute(*route);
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

struct Scene {
    explicit Scene(double metresPerPixel)
        : view(1920, 1080), flightData(std::make_shared<MyFlightData>()), image(view.toSize(), QImage::Format_ARGB32_Premultiplied)
    {
        addRoutes(*flightData, view, metresPerPixel);
        scaleLayer = MyGeoScaleLayer::create(std::make_shared<ChartLayer>(view, metresPerPixel));
        layer = std::make_shared<MyFlightDataLayer>(flightData, nullptr, scaleLayer);
        image.fill(Qt::white);
        draw(); // projected once, as on screen
    }
    void draw()
    {
        QPainter painter(&image);
        painter.translate(0, view.height());
        painter.scale(1, -1);
        layer->drawRect(painter, QRectF(QPointF(0, 0), view));
    }

    QSizeF view;
    std::shared_ptr<MyFlightData> flightData;
    std::shared_ptr<MyGeoScaleLayer> scaleLayer;
    std::shared_ptr<MyFlightDataLayer> layer;
    QImage image;
};

// The scale goes from 1 to 0.98 and back, as the map view controller changes it; the painter keeps showing the
// same part of the view. Arg: metres per pixel (200: w = 37 px; 742: w = 10 px).
void firstDrawingAfterZoom(benchmark::State& state)
{
    Scene scene(double(state.range(0)));
    bool reduced = false;
    for (auto _ : state) {
        reduced = !reduced;
        const double scale = reduced ? 0.98 : 1.0;
        scene.scaleLayer->setScale(QPointF(scale, scale));
        scene.layer->geoLayerDidChange();
        scene.draw();
    }
}
BENCHMARK(firstDrawingAfterZoom)->Arg(200)->Arg(742)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a waypoint: it is selected (its handle shows), then the next click unselects it.
void firstDrawingAfterClick(benchmark::State& state)
{
    Scene scene(200);
    const std::shared_ptr<MyWayPoint> wayPoint = scene.flightData->routeArray()[7]->wayPointArray()[20];
    bool selected = false;
    for (auto _ : state) {
        if (selected)
            scene.layer->unselectWayPoint(wayPoint);
        else
            scene.layer->selectWayPoint(wayPoint);
        selected = !selected;
        scene.draw();
    }
}
BENCHMARK(firstDrawingAfterClick)->Unit(benchmark::kMillisecond)->UseRealTime();

// A waypoint moved by a job: the controller drops the route layer's caches.
void firstDrawingAfterJob(benchmark::State& state)
{
    Scene scene(200);
    const std::shared_ptr<MyWayPoint> wayPoint = scene.flightData->routeArray()[7]->wayPointArray()[20];
    double step = 1e-4;
    for (auto _ : state) {
        wayPoint->setLatitude(wayPoint->latitude() + step);
        step = -step;
        scene.layer->clearCache();
        scene.draw();
    }
}
BENCHMARK(firstDrawingAfterJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// The redraws that follow the mouse once everything is drawn.
void drawingAgain(benchmark::State& state)
{
    Scene scene(200);
    for (auto _ : state)
        scene.draw();
}
BENCHMARK(drawingAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
