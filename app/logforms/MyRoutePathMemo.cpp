#include "MyRoutePathMemo.h"

#include "MyPrecondition.h"
#include "MyRoute.h"
#include "MyRoutePath.h"
#include "MyWayPoint.h"

#include <QHash>

#include <vector>

namespace {

struct DistanceMemo {
    std::vector<double> positions; // latitude, longitude of each waypoint in path order
    std::vector<double> sums; // sums[i]: legs 0 to i - 1 widened to double and added in order, as the path does
};

bool samePositions(const DistanceMemo& memo, const MyRoutePath& path)
{
    // Straight through the route's list: this runs for every checkpoint and fuel field.
    const MyWayPointArray& wayPoints = path.route()->wayPointArray();
    const size_t count = wayPoints.size();
    if (memo.positions.size() != 2 * count)
        return false;
    const bool forward = path.direction() == MyRoutePath::Forward;
    for (size_t i = 0; i < count; ++i) {
        const MyWayPoint& wayPoint = *wayPoints[forward ? i : count - 1 - i];
        if (memo.positions[2 * i] != wayPoint.latitude() || memo.positions[2 * i + 1] != wayPoint.longitude())
            return false;
    }
    return true;
}

const DistanceMemo& distanceMemoFor(const MyRoutePath& path)
{
    static DistanceMemo memo;
    if (samePositions(memo, path))
        return memo;
    const int32_t count = path.numberOfWayPoints();
    memo.positions.clear();
    memo.sums.assign(1, 0.0);
    for (int32_t i = 0; i < count; ++i) {
        const MyWayPoint& wayPoint = *path.wayPointAtIndex(i);
        memo.positions.push_back(wayPoint.latitude());
        memo.positions.push_back(wayPoint.longitude());
        if (i + 1 < count)
            memo.sums.push_back(memo.sums.back() + double(path.distanceAtWayPointIndex(i)));
    }
    return memo;
}

// A leg by the positions of its two ends, which are all that its length and tracks depend on.
struct Leg {
    double fromLatitude, fromLongitude, toLatitude, toLongitude;
    bool operator==(const Leg&) const = default;
};

size_t qHash(const Leg& leg, size_t seed = 0)
{
    return qHashMulti(seed, leg.fromLatitude, leg.fromLongitude, leg.toLatitude, leg.toLongitude);
}

Leg legAt(const MyRoutePath& path, int32_t index)
{
    const MyWayPoint& from = *path.wayPointAtIndex(index);
    const MyWayPoint& to = *path.wayPointAtIndex(index + 1);
    return {from.latitude(), from.longitude(), to.latitude(), to.longitude()};
}

// Answers the remembered value of the leg, else computes and remembers it. Kept small: a log shows a few hundred
// legs at a time.
template <typename T, typename Compute>
T legValue(QHash<Leg, T>& memo, const Leg& leg, Compute compute)
{
    const auto found = memo.constFind(leg);
    if (found != memo.constEnd())
        return *found;
    if (memo.size() >= 4096)
        memo.clear();
    const T value = compute();
    memo.insert(leg, value);
    return value;
}

} // namespace

float MyRoutePathMemo::cumulatedDistanceAtWayPointIndex(const MyRoutePath& path, int32_t index)
{
    if (index <= 0)
        return 0;
    const DistanceMemo& memo = distanceMemoFor(path);
    MY_PRECONDITION(size_t(index) < memo.sums.size());
    return float(memo.sums[size_t(index)]);
}

float MyRoutePathMemo::totalDistance(const MyRoutePath& path)
{
    return cumulatedDistanceAtWayPointIndex(path, path.numberOfWayPoints() - 1);
}

float MyRoutePathMemo::distanceAtWayPointIndex(const MyRoutePath& path, int32_t index)
{
    static QHash<Leg, float> memo;
    return legValue(memo, legAt(path, index), [&] { return path.distanceAtWayPointIndex(index); });
}

double MyRoutePathMemo::magneticTrackAtWayPointIndex(const MyRoutePath& path, int32_t index)
{
    static QHash<Leg, double> memo;
    return legValue(memo, legAt(path, index), [&] { return path.magneticTrackAtWayPointIndex(index); });
}
