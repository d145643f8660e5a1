// Writing and reading a route document of 5,000 waypoints (target: under 20 ms for both together).
#include "MyDocumentFormat.h"
#include "MyFlightData.h"
#include "MyRoute.h"
#include "MyRoutePage.h"
#include "MyWayPoint.h"
#include "MyWindowSetup.h"

#include <benchmark/benchmark.h>

namespace {

// 100 routes of 50 waypoints: names, a comment on every fifth point, route values and two log pages each.
std::shared_ptr<MyFlightData> largeFlightData()
{
    auto flightData = std::make_shared<MyFlightData>();
    flightData->dictionary()[MyFormLayoutIdTag] = QStringLiteral("com.vks.ventrel.layout.vks.v3");
    for (int r = 0; r < 100; ++r) {
        auto route = std::make_shared<MyRoute>();
        route->forwardDictionary()[QStringLiteral("com.vks.ventrel.tag.departure.name")] = QStringLiteral("Départ %1").arg(r);
        route->forwardDictionary()[QStringLiteral("com.vks.ventrel.tag.destination.name")] = QStringLiteral("Arrivée %1").arg(r);
        for (int w = 0; w < 50; ++w) {
            // The steps keep all latitudes distinct: the last point of route 0 is at 0.80049 and
            // the first of route 1 at 0.801, because 49 steps of 1e-5 stay below one step of 1e-3.
            auto wayPoint = std::make_shared<MyWayPoint>(QStringLiteral("WPT%1-%2").arg(r).arg(w), 0.8 + r * 1e-3 + w * 1e-5,
                                                         0.03 + w * 1e-4);
            // True for w = 0, 5, up to 45, so 10 points a route and 1,000 in the document carry a
            // comment.
            if (w % 5 == 0)
                wayPoint->forwardDictionary()[QStringLiteral("com.vks.ventrel.tag.checkpoint.comment")] = QStringLiteral("QNH 1013");
            wayPoint->addToRoute(*route);
        }
        for (int p = 0; p < 2; ++p) {
            auto page = std::make_shared<MyRoutePage>();
            // The page number is part of the tag, so the two pages store their text under
            // different keys, ending in [0] and [1].
            page->dictionary()[QStringLiteral("com.vks.ventrel.tag.checkpoint.comment[%1]").arg(p)] = QStringLiteral("ligne");
            page->addToRoute(*route, true);
        }
        route->addToFlightData(*flightData);
    }
    return flightData;
}

const MyWindowSetup& windowSetup()
{
    // Built on the first call and then returned by reference, so later passes do not pay for it.
    static const MyWindowSetup setup(QStringLiteral("120 80 1024 700 0 0 1440 877 "),
                                     std::make_shared<MyDataOutlineViewSetup>(3));
    return setup;
}

void BM_WriteDocument(benchmark::State& state)
{
    // Built before the loop, so that only the writing is measured; each pass writes the same
    // model.
    const auto flightData = largeFlightData();
    for (auto _ : state)
        benchmark::DoNotOptimize(MyDocumentFormat::dataOfType(MyDocumentFormat::VentrelDocumentType, *flightData, windowSetup()));
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

void BM_ReadDocument(benchmark::State& state)
{
    // The flight data is a temporary that ends with this statement; the loop needs only the bytes.
    const QByteArray data = MyDocumentFormat::dataOfType(MyDocumentFormat::VentrelDocumentType, *largeFlightData(), windowSetup());
    state.counters["bytes"] = double(data.size());
    for (auto _ : state) {
        // The result is local to the pass, so the time also includes its destruction.
        const MyDocumentReadResult result =
            MyDocumentFormat::readFromData(data, MyDocumentFormat::VentrelDocumentType, QStringLiteral("bench"));
        // A null flightData means that reading failed. SkipWithError ends the iterations but does
        // not leave the body, so the line after it still runs, with a null pointer that is not
        // dereferenced.
        if (!result.flightData)
            state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(result.flightData.get());
    }
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadDocument(benchmark::State& state)
{
    const auto flightData = largeFlightData();
    for (auto _ : state) {
        // The bytes are produced anew in each pass and read straight back, so one iteration is a
        // full round trip.
        const QByteArray data = MyDocumentFormat::dataOfType(MyDocumentFormat::VentrelDocumentType, *flightData, windowSetup());
        const MyDocumentReadResult result =
            MyDocumentFormat::readFromData(data, MyDocumentFormat::VentrelDocumentType, QStringLiteral("bench"));
        if (!result.flightData)
            state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(result.flightData.get());
    }
}
BENCHMARK(BM_WriteAndReadDocument)->Unit(benchmark::kMillisecond);

} // namespace
