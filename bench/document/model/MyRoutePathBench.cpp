// What a log of a long route costs: every leg's distance, true and magnetic track and cumulated distance.
#include "MyMagVar.h"
#include "MyRoute.h"
#include "MyRoutePath.h"
#include "MyWayPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A zigzag across France, 500 waypoints.
std::shared_ptr<MyRoute> makeLongRoute(int count)
{
    auto route = std::make_shared<MyRoute>();
    for (int i = 0; i < count; ++i) {
        const double latitude = (43.0 + 6.0 * i / count) * M_PI / 180.0;
        const double longitude = (-1.0 + 7.0 * ((i * 37) % count) / count) * M_PI / 180.0;
        std::make_shared<MyWayPoint>(QStringLiteral("WP%1").arg(i), latitude, longitude)->addToRoute(*route);
    }
    return route;
}

// Everything a log page reads per leg, for every leg of the route.
void BM_RoutePathAllLegs500(benchmark::State& state)
{
    MyRoutePath path(makeLongRoute(500), MyRoutePath::Forward);
    for (auto _ : state) {
        double sum = 0;
        for (int32_t leg = 0; leg + 1 < path.numberOfWayPoints(); ++leg) {
            sum += path.distanceAtWayPointIndex(leg);
            sum += path.geographicTrackAtWayPointIndex(leg);
            sum += path.magneticTrackAtWayPointIndex(leg);
            sum += path.cumulatedDistanceAtWayPointIndex(leg + 1);
        }
        sum += path.totalDistance();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RoutePathAllLegs500)->Unit(benchmark::kMillisecond);

// The same without the cumulated distances, whose sum over all legs grows with the square of the count.
void BM_RoutePathLegsOnly500(benchmark::State& state)
{
    MyRoutePath path(makeLongRoute(500), MyRoutePath::Backward);
    for (auto _ : state) {
        double sum = 0;
        for (int32_t leg = 0; leg + 1 < path.numberOfWayPoints(); ++leg) {
            sum += path.distanceAtWayPointIndex(leg);
            sum += path.geographicTrackAtWayPointIndex(leg);
            sum += path.magneticTrackAtWayPointIndex(leg);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RoutePathLegsOnly500)->Unit(benchmark::kMicrosecond);

void BM_RoutePathTotalDistance500(benchmark::State& state)
{
    MyRoutePath path(makeLongRoute(500), MyRoutePath::Forward);
    for (auto _ : state)
        benchmark::DoNotOptimize(path.totalDistance());
}
BENCHMARK(BM_RoutePathTotalDistance500)->Unit(benchmark::kMicrosecond);

void BM_MyMagVar(benchmark::State& state)
{
    double latitude = 0.85;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MyMagVar(latitude, 0.03));
        latitude += 1e-9;
    }
}
BENCHMARK(BM_MyMagVar);

} // namespace
