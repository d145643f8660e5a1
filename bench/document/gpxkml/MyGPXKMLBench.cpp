// What a large GPX import and KML export cost: 100 routes of 50 named, commented points (the import should stay
// under 30 ms, the export under 10 ms).
#include "MyFlightData.h"
#include "MyGPXReader.h"
#include "MyKMLWriter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int routeCount = 100;
constexpr int pointCount = 50;

// Routes across France; with returns, every second route is the previous one flown backwards.
QByteArray makeGPX(bool withReturns)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    char line[256];
    for (int r = 0; r < routeCount; ++r) {
        const bool reversed = withReturns && r % 2 == 1;
        const int base = withReturns ? r - r % 2 : r;
        text += "  <rte>\n    <name>Route " + QByteArray::number(r) + "</name>\n";
        for (int i = 0; i < pointCount; ++i) {
            const int p = reversed ? pointCount - 1 - i : i;
            std::snprintf(line, sizeof line,
                          "    <rtept lat=\"%.6f\" lon=\"%.6f\"><name>WP%d-%d</name><cmt>Contact %d.%03d MHz</cmt>"
                          "</rtept>\n",
                          42.5 + 0.09 * p + 0.03 * base, -4.5 + 0.2 * p - 0.01 * base, base, p, 118 + p % 18,
                          (p * 25) % 1000);
            text += line;
        }
        text += "  </rte>\n";
    }
    text += "</gpx>\n";
    return text;
}

void importGPX(benchmark::State& state, bool withReturns)
{
    const QByteArray data = makeGPX(withReturns);
    for (auto _ : state) {
        MyGPXReader reader(data);
        if (!reader.parse())
            state.SkipWithError("the GPX did not parse");
        benchmark::DoNotOptimize(reader.flightData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void BM_ImportGPX100x50(benchmark::State& state)
{
    importGPX(state, false);
}
BENCHMARK(BM_ImportGPX100x50)->Unit(benchmark::kMillisecond);

void BM_ImportGPX100x50WithReturns(benchmark::State& state)
{
    importGPX(state, true);
}
BENCHMARK(BM_ImportGPX100x50WithReturns)->Unit(benchmark::kMillisecond);

// Many short routes, none the return of another: each route is compared with the routes after it when the
// returns are sought, so the cost must grow with the number of routes, not with its square.
void BM_ImportGPXOfManyShortRoutes(benchmark::State& state)
{
    const int count = int(state.range(0));
    QByteArray data = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    char line[160];
    for (int r = 0; r < count; ++r) {
        std::snprintf(line, sizeof line,
                      "<rte><rtept lat=\"45\" lon=\"5\"><name>A</name></rtept>"
                      "<rtept lat=\"%.6f\" lon=\"6\"><name>B</name></rtept></rte>\n",
                      44 + r * 1e-6);
        data += line;
    }
    data += "</gpx>\n";
    for (auto _ : state) {
        MyGPXReader reader(data);
        if (!reader.parse())
            state.SkipWithError("the GPX did not parse");
        benchmark::DoNotOptimize(reader.flightData());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_ImportGPXOfManyShortRoutes)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

std::shared_ptr<MyFlightData> importedFlightData()
{
    MyGPXReader reader(makeGPX(false));
    reader.parse();
    return reader.flightData();
}

// The text in UTF-8, as it goes to the file.
void BM_ExportKML100x50(benchmark::State& state)
{
    const MyKMLWriter writer(importedFlightData(), QStringLiteral("France.gpx"));
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.kmlText().toUtf8());
}
BENCHMARK(BM_ExportKML100x50)->Unit(benchmark::kMillisecond);

// The same with the atomic write to a file.
void BM_ExportKML100x50ToFile(benchmark::State& state)
{
    const MyKMLWriter writer(importedFlightData(), QStringLiteral("France.gpx"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("France.kml"));
    std::optional<MyError> error;
    for (auto _ : state)
        if (!writer.writeToPath(path, error))
            state.SkipWithError("the KML could not be written");
}
BENCHMARK(BM_ExportKML100x50ToFile)->Unit(benchmark::kMillisecond);

} // namespace
