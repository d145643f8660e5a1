// Distance and initial course over pairs of points spread over France (one pair per item).
// Each benchmark runs twice: as the thread is after the application object was created, and after clearing the
// upper halves of the vector registers. On some AVX-512 machines creating the GUI application leaves them dirty,
// and every later SSE instruction of the thread then pays a transition penalty around each libm call.
#include "MyGeodesy.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

struct Pair {
    double lat1, lon1, lat2, lon2;
};

const std::vector<Pair>& pairs()
{
    static const std::vector<Pair> list = [] {
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> lat(41 * MyDegreesToRadians, 51 * MyDegreesToRadians);
        std::uniform_real_distribution<double> lon(-5 * MyDegreesToRadians, 9 * MyDegreesToRadians);
        std::vector<Pair> result(4096);
        for (Pair& p : result)
            p = {lat(random), lon(random), lat(random), lon(random)};
        return result;
    }();
    return list;
}

void prepareVectorState(benchmark::State& state)
{
    if (state.range(0) && __builtin_cpu_supports("avx"))
        asm volatile("vzeroupper");
    state.SetLabel(state.range(0) ? "clean vector state" : "as left by the application");
}

void distanceAndAzimuth(benchmark::State& state)
{
    const auto& list = pairs();
    prepareVectorState(state);
    for (auto _ : state) {
        for (const Pair& p : list) {
            benchmark::DoNotOptimize(MyGeodeticDistance(p.lat1, p.lon1, p.lat2, p.lon2));
            benchmark::DoNotOptimize(MyAzimuth(p.lat1, p.lon1, p.lat2, p.lon2));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(distanceAndAzimuth)->Arg(0)->Arg(1);

void distance(benchmark::State& state)
{
    const auto& list = pairs();
    prepareVectorState(state);
    for (auto _ : state)
        for (const Pair& p : list)
            benchmark::DoNotOptimize(MyGeodeticDistance(p.lat1, p.lon1, p.lat2, p.lon2));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(distance)->Arg(0)->Arg(1);

void azimuth(benchmark::State& state)
{
    const auto& list = pairs();
    prepareVectorState(state);
    for (auto _ : state)
        for (const Pair& p : list)
            benchmark::DoNotOptimize(MyAzimuth(p.lat1, p.lon1, p.lat2, p.lon2));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(azimuth)->Arg(0)->Arg(1);

} // namespace
