// The first drawing of the routes after something changed them, in a heavy scene: 20 routes of 50 waypoints
// across a full 1920 × 1080 view, the painter flipped as the map view flips it. After a zoom (or a job, which
// drops the same caches) every route is drawn again; after a click only the selection changed.
#include "../MapBenchScene.h"
#include "MyFlightDataLayer.h"
#include "MyGeoScaleLayer.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace mapbench;

struct Scene {
    explicit Scene(double metresPerPixel)
        : view(1920, 1080), flightData(std::make_shared<MyFlightData>()), image(view.toSize(), QImage::Format_ARGB32_Premultiplied)
    {
        std::mt19937 random(7);
        addRoutes(*flightData, 20, 50, view, metresPerPixel, random);
        scaleLayer = MyGeoScaleLayer::create(std::make_shared<ChartLayer>(view, metresPerPixel));
        layer = std::make_shared<MyFlightDataLayer>(flightData, nullptr, scaleLayer);
        image.fill(Qt::white);
        draw(); // projected once, as on screen
    }
    void draw()
    {
        QPainter painter(&image);
        flipPainter(painter, view.height());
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
