// Distance and initial course over pairs of points spread over France (one pair per item).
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
    // Made on the first call, which each benchmark makes before its timed loop, and then shared,
    // so that the three benchmarks work on the same pairs and their times can be compared.
    static const std::vector<Pair> list = [] {
        std::mt19937_64 random(42);
        // The angles are in radians: latitudes from 41 to 51 degrees north, longitudes from 5
        // degrees west to 9 degrees east.
        std::uniform_real_distribution<double> lat(41 * MyDegreesToRadians, 51 * MyDegreesToRadians);
        std::uniform_real_distribution<double> lon(-5 * MyDegreesToRadians, 9 * MyDegreesToRadians);
        std::vector<Pair> result(4096);
        // A braced list is evaluated from left to right, so the fixed seed gives each field the
        // same draw in every run.
        for (Pair& p : result)
            p = {lat(random), lon(random), lat(random), lon(random)};
        return result;
    }();
    return list;
}

void distanceAndAzimuth(benchmark::State& state)
{
    const auto& list = pairs();
    for (auto _ : state) {
        for (const Pair& p : list) {
            benchmark::DoNotOptimize(MyGeodeticDistance(p.lat1, p.lon1, p.lat2, p.lon2));
            benchmark::DoNotOptimize(MyAzimuth(p.lat1, p.lon1, p.lat2, p.lon2));
        }
    }
    // An item is a pair, with both of its results: 10 iterations over 4,096 pairs count as 40,960
    // items.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(distanceAndAzimuth);

void distance(benchmark::State& state)
{
    const auto& list = pairs();
    for (auto _ : state)
        for (const Pair& p : list)
            benchmark::DoNotOptimize(MyGeodeticDistance(p.lat1, p.lon1, p.lat2, p.lon2));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(distance);

void azimuth(benchmark::State& state)
{
    const auto& list = pairs();
    for (auto _ : state)
        for (const Pair& p : list)
            benchmark::DoNotOptimize(MyAzimuth(p.lat1, p.lon1, p.lat2, p.lon2));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(azimuth);

} // namespace
