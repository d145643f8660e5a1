// The built-in map with the shipped outline and aerodromes: building its layer (the mount's work), and drawing a
// 1920 x 1080 window as the map view does, at an unchanged view (cached geometry) and while scrolling (geometry
// recomputed at every draw).
#include "MyAirportDatabase.h"
#include "MyBuiltinGeoLayer.h"
#include "MyBuiltinMapEntry.h"
#include "MyWDBData.h"
#include "MyWDBFile.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

const MyAirportRecordArray& airports()
{
    static const MyAirportRecordArray records = [] {
        MyAirportDatabase database(QStringLiteral(":/data/airports.csv"));
        database.requestLoad();
        while (database.recordArray()->empty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return *database.recordArray();
    }();
    return records;
}

const MyWDBData& outline()
{
    static const std::unique_ptr<MyWDBData> data = [] {
        MyWDBFile file(MyBuiltinMapEntry::defaultPath());
        return MyWDBData::create(&file);
    }();
    return *data;
}

void buildLayer(benchmark::State& state)
{
    const MyAirportRecordArray& records = airports();
    for (auto _ : state)
        benchmark::DoNotOptimize(MyBuiltinGeoLayer::create(outline(), records));
    state.SetLabel(std::to_string(records.size()) + " aerodromes");
}
BENCHMARK(buildLayer)->Unit(benchmark::kMillisecond);

// range(0): the scale in percent; range(1): 1 to move the view by one pixel between draws.
void drawWindow(benchmark::State& state)
{
    const auto layer = MyBuiltinGeoLayer::create(outline(), airports());
    const double scale = state.range(0) / 100.0;
    layer->setScale(QPointF(scale, scale));
    const bool scrolling = state.range(1) != 0;
    QImage window(1920, 1080, QImage::Format_RGB32);
    // Centred on the middle of France.
    const QRectF bounds = layer->bounds();
    QRectF rect(bounds.center().x() - 960, bounds.center().y() - 540, 1920, 1080);
    for (auto _ : state) {
        if (scrolling)
            rect.translate(1, 0);
        QPainter painter(&window);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-rect.x(), rect.y() + rect.height());
        painter.scale(1, -1);
        layer->drawInRect(painter, rect, rect, rect, 0);
    }
    state.SetLabel("scale " + std::to_string(state.range(0)) + "%" + (scrolling ? ", scrolling" : ""));
}
BENCHMARK(drawWindow)->Args({10, 0})->Args({10, 1})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond);

} // namespace
