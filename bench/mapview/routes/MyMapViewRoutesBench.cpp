// The two costs paid at every mouse movement over the map: one pick among 10,000 candidates (4,000 airports,
// 4,000 navaids and 40 routes of 50 waypoints), and the drawing of 20 routes of 50 waypoints over a full
// 1920 × 1080 view, with the painter flipped as the map view flips it.
#include "MyAirportDatabase.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyGeoLayer.h"
#include "MyGeoLayerDrawing.h"
#include "MyNavAidDatabase.h"
#include "MyPickRequest.h"
#include "MyPickResultLayer.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <numbers>
#include <random>

namespace {

// A plate carrée at 200 m per pixel (4 NM is 37 pixels), as the tests' chart.
constexpr double earthRadius = 6378137.0;
constexpr double originLatitude = std::numbers::pi / 4;
double metresPerPixel = 200.0;

double latitudeOfY(double y)
{
    return y * metresPerPixel / earthRadius + originLatitude;
}

double longitudeOfX(double x)
{
    return x * metresPerPixel / earthRadius;
}

class ChartLayer : public MyGeoLayer {
public:
    explicit ChartLayer(QSizeF size)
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
void addRoutes(MyFlightData& flightData, int routeCount, int wayPointCount, QSizeF area, std::mt19937& random)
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
            std::make_shared<MyWayPoint>(QStringLiteral("WP"), latitudeOfY(p.y()), longitudeOfX(p.x()))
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
    addRoutes(*flightData, 40, 50, area, random);
    auto layer = std::make_shared<MyFlightDataLayer>(flightData, nullptr, std::make_shared<ChartLayer>(area));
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
    metresPerPixel = double(state.range(1));
    std::mt19937 random(7);
    auto flightData = std::make_shared<MyFlightData>();
    addRoutes(*flightData, 20, 50, view, random);
    auto layer = std::make_shared<MyFlightDataLayer>(flightData, nullptr, std::make_shared<ChartLayer>(view));
    layer->selectWayPoint(flightData->routeArray()[0]->firstWayPoint());
    QImage image(view.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QRectF rect(QPointF(0, 0), view);
    const bool cached = state.range(0) != 0;
    for (auto _ : state) {
        if (!cached)
            layer->clearCache();
        QPainter painter(&image);
        painter.translate(0, view.height());
        painter.scale(1, -1);
        layer->drawRect(painter, rect);
    }
    state.SetLabel(std::string(cached ? "cached geometry" : "geometry rebuilt") + ", w = "
                   + std::to_string(int(std::lround(layer->routeHilitPixelWidth()))) + " px");
    metresPerPixel = 200;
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
    auto layer = std::make_shared<MyFlightDataLayer>(flightData, nullptr, std::make_shared<ChartLayer>(view));
    MyPickRequest request(layer);
    request.pickAtPoint({950, 560});
    MyPickResultLayer highlight(layer);
    highlight.setPickResult(request.closestPickResult(false));
    QImage image(view.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QRectF rect(QPointF(0, 0), view);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.translate(0, view.height());
        painter.scale(1, -1);
        highlight.drawRect(painter, rect);
    }
}
BENCHMARK(drawLegHighlight)->Unit(benchmark::kMillisecond);

} // namespace
