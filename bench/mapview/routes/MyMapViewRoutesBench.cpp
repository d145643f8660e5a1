// The two costs paid at every mouse movement over the map: one pick among 10,000 candidates (4,000 airports,
// 4,000 navaids and 40 routes of 50 waypoints), and the drawing of 20 routes of 50 waypoints over a full
// 1920 × 1080 view, with the painter flipped as the map view flips it.
#include "../MapBenchScene.h"
#include "MyAirportDatabase.h"
#include "MyFlightDataLayer.h"
#include "MyNavAidDatabase.h"
#include "MyPickRequest.h"
#include "MyPickResultLayer.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace mapbench;

// The pick and the highlight on the tests' chart: 4 NM is 37 pixels.
constexpr double testChartMetresPerPixel = 200.0;

double latitudeOfY(double y)
{
    return mapbench::latitudeOfY(y, testChartMetresPerPixel);
}

double longitudeOfX(double x)
{
    return mapbench::longitudeOfX(x, testChartMetresPerPixel);
}

void pickAmongTenThousand(benchmark::State& state)
{
    const QSizeF area(8000, 6000);
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(0, area.width());
    std::uniform_real_distribution<double> y(0, area.height());
    MyAirportRecordArray airports;
    MyNavAidRecordArray navAids;
    for (int i = 0; i < 4000; ++i) {
        airports.push_back(std::make_shared<MyAirportRecord>("LFXX", "Field", "Field", "P", 0, latitudeOfY(y(random)),
                                                             longitudeOfX(x(random))));
        navAids.push_back(
            std::make_shared<MyNavAidRecord>("VOR", "Beacon", 0, latitudeOfY(y(random)), longitudeOfX(x(random))));
    }
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(airports);
    MyNavAidDatabase::sharedNavAidDatabase()->loadOperationDidComplete(navAids);
    auto flightData = std::make_shared<MyFlightData>();
    addRoutes(*flightData, 40, 50, area, testChartMetresPerPixel, random);
    auto layer = std::make_shared<MyFlightDataLayer>(flightData, nullptr,
                                                     std::make_shared<ChartLayer>(area, testChartMetresPerPixel));
    MyPickRequest(layer).pickAtPoint({0, 0}); // the first pick after a zoom projects everything once

    std::vector<QPointF> points;
    for (int i = 0; i < 256; ++i)
        points.emplace_back(x(random), y(random));
    size_t next = 0;
    size_t found = 0;
    for (auto _ : state) {
        MyPickRequest request(layer); // as the tools make one at each hover
        request.pickAtPoint(points[next++ % points.size()]);
        found += request.pickResultArray().size();
        benchmark::DoNotOptimize(request.closestPickResult(false));
    }
    state.counters["results/pick"] = double(found) / double(state.iterations());
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete({});
    MyNavAidDatabase::sharedNavAidDatabase()->loadOperationDidComplete({});
}
BENCHMARK(pickAmongTenThousand)->Unit(benchmark::kMicrosecond);

// Arg 1: the geometry is cached (every redraw while the mouse moves); 0: dropped before each drawing (the first
// drawing after a zoom or a job).
void drawTwentyRoutes(benchmark::State& state)
{
    const QSizeF view(1920, 1080);
    const double metresPerPixel = double(state.range(1));
    std::mt19937 random(7);
    auto flightData = std::make_shared<MyFlightData>();
    addRoutes(*flightData, 20, 50, view, metresPerPixel, random);
    auto layer =
        std::make_shared<MyFlightDataLayer>(flightData, nullptr, std::make_shared<ChartLayer>(view, metresPerPixel));
    layer->selectWayPoint(flightData->routeArray()[0]->firstWayPoint());
    QImage image(view.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QRectF rect(QPointF(0, 0), view);
    const bool cached = state.range(0) != 0;
    for (auto _ : state) {
        if (!cached)
            layer->clearCache();
        QPainter painter(&image);
        flipPainter(painter, view.height());
        layer->drawRect(painter, rect);
    }
    state.SetLabel(std::string(cached ? "cached geometry" : "geometry rebuilt") + ", w = "
                   + std::to_string(int(std::lround(layer->routeHilitPixelWidth()))) + " px");
}
BENCHMARK(drawTwentyRoutes)->ArgsProduct({{1, 0}, {200, 742, 1500}})->Unit(benchmark::kMillisecond);

// The highlight of a leg under the mouse: its line across the whole view, dashed, and the perpendicular.
void drawLegHighlight(benchmark::State& state)
{
    const QSizeF view(1920, 1080);
    auto flightData = std::make_shared<MyFlightData>();
    auto route = std::make_shared<MyRoute>();
    for (QPointF p : {QPointF(100, 100), QPointF(1800, 1000)})
        std::make_shared<MyWayPoint>(QStringLiteral("WP"), latitudeOfY(p.y()), longitudeOfX(p.x()))->addToRoute(*route);
    route->addToFlightData(*flightData);
    auto layer = std::make_shared<MyFlightDataLayer>(flightData, nullptr,
                                                     std::make_shared<ChartLayer>(view, testChartMetresPerPixel));
    MyPickRequest request(layer);
    request.pickAtPoint({950, 560});
    MyPickResultLayer highlight(layer);
    highlight.setPickResult(request.closestPickResult(false));
    QImage image(view.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QRectF rect(QPointF(0, 0), view);
    for (auto _ : state) {
        QPainter painter(&image);
        flipPainter(painter, view.height());
        highlight.drawRect(painter, rect);
    }
}
BENCHMARK(drawLegHighlight)->Unit(benchmark::kMillisecond);

} // namespace
