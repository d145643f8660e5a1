// Lambert II étendu forward and inverse over points spread over France (one point per item): through
// MyGeoProjection, and through PROJ directly with the same parameters, in the same run.
#include "MyGeoProjection.h"
#include "MyGeodesy.h"

#include <benchmark/benchmark.h>
#include <proj.h>
#include <random>
#include <vector>

namespace {

// Times conversions in both directions between geographic coordinates and Lambert II étendu,
// through the wrapper and through PROJ directly, over the same 4096 positions so that the rates
// compare. The inverse runs, PROJ's included, start from points that the wrapper's forward
// conversion produced. Both point lists are function statics built on first call, and each
// benchmark asks for its list before its timing loop, so building them is not measured.
const std::vector<QPointF>& geographicPoints() // (longitude, latitude) in radians
{
    static const std::vector<QPointF> points = [] {
        // The fixed seed gives the same points from one run to the next, so timings can be
        // compared.
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> lat(42 * MyDegreesToRadians, 51 * MyDegreesToRadians);
        std::uniform_real_distribution<double> lon(-5 * MyDegreesToRadians, 8 * MyDegreesToRadians);
        std::vector<QPointF> result(4096);
        for (QPointF& p : result)
            p = QPointF(lon(random), lat(random));
        return result;
    }();
    return points;
}

const std::vector<QPointF>& projectedPoints()
{
    static const std::vector<QPointF> points = [] {
        std::vector<QPointF> result;
        for (const QPointF& p : geographicPoints()) {
            QPointF xy;
            // Latitude comes first in this call, while the points hold longitude in x, hence y
            // before x.
            MyGeoProjection::lambert2eProjection()->convertLatitudeLongitudeToPoint(p.y(), p.x(), xy);
            result.push_back(xy);
        }
        return result;
    }();
    return points;
}

void wrapperForward(benchmark::State& state)
{
    const auto projection = MyGeoProjection::lambert2eProjection();
    const auto& points = geographicPoints();
    for (auto _ : state) {
        for (const QPointF& p : points) {
            QPointF xy;
            benchmark::DoNotOptimize(projection->convertLatitudeLongitudeToPoint(p.y(), p.x(), xy));
            benchmark::DoNotOptimize(xy);
        }
    }
    // Items are single conversions: each iteration counts 4096 of them.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(points.size()));
}
BENCHMARK(wrapperForward);

void wrapperInverse(benchmark::State& state)
{
    const auto projection = MyGeoProjection::lambert2eProjection();
    const auto& points = projectedPoints();
    for (auto _ : state) {
        for (const QPointF& p : points) {
            double latitude = 0, longitude = 0;
            benchmark::DoNotOptimize(projection->convertPointToLatitudeLongitude(p, latitude, longitude));
            benchmark::DoNotOptimize(latitude);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(points.size()));
}
BENCHMARK(wrapperInverse);

// PROJ alone, one proj_trans per point as the wrapper does.
void projDirect(benchmark::State& state, PJ_DIRECTION direction)
{
    // The context and the PJ are made outside the loop, so parsing the definition is not timed.
    PJ_CONTEXT* context = proj_context_create();
    PJ* pj = proj_create(context, "+proj=lcc +lat_1=45.898918964419 +lat_2=47.696014502038 +lat_0=46.8 "
                                  "+lon_0=2.337229166667 +x_0=600000 +y_0=2200000 +k_0=0.99987742 +a=6378249.2 "
                                  "+rf=293.4660213 +ellps=clrk80 +units=m");
    // Forward takes radians, inverse takes projected metres.
    const auto& points = direction == PJ_FWD ? geographicPoints() : projectedPoints();
    for (auto _ : state) {
        for (const QPointF& p : points) {
            PJ_COORD c;
            c.v[0] = p.x();
            c.v[1] = p.y();
            c.v[2] = 0;
            // HUGE_VAL in the time slot is PROJ's way of saying that no time is given.
            c.v[3] = HUGE_VAL;
            benchmark::DoNotOptimize(proj_trans(pj, direction, c));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(points.size()));
    // The PJ goes before the context it was created in.
    proj_destroy(pj);
    proj_context_destroy(context);
}
BENCHMARK_CAPTURE(projDirect, forward, PJ_FWD);
BENCHMARK_CAPTURE(projDirect, inverse, PJ_INV);

} // namespace
