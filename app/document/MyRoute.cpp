/*
 * Keeps a route consistent with the flight data that lists it and derives its title, length and
 * symmetry from its waypoints. The link to the flight data has two sides, the owner's array and
 * the back-pointer here, and addToFlightData and removeFromFlightData change both together. The
 * back-pointer is raw and does not keep the flight data alive.
 */
#include "MyRoute.h"

#include "MyFlightData.h"
#include "MyFlightDataList.h"
#include "MyGeodesy.h"
#include "MyRoutePage.h"
#include "MyWayPoint.h"

namespace {
// Layout of the edition flags: a hidden route of colour 2 holds 1 | (2 << 1) = 5, and reading the
// colour back gives (5 >> 1) & 3 = 2.
constexpr uint32_t HiddenFlag = 1;
constexpr uint32_t ColorShift = 1;
constexpr uint32_t ColorMask = 3;
} // namespace

MyRoute::MyRoute()
{
    _wayPointArray.reserve(5);
    _forwardPageArray.reserve(5);
    _backwardPageArray.reserve(5);
}

MyRoute::~MyRoute()
{
    // Waypoints and pages kept alive elsewhere (undo history, selections) must not point back to a dead route.
    for (const auto& wayPoint : _wayPointArray) {
        // An element that has since moved to another route keeps its pointer to that one.
        if (wayPoint->route() == this)
            wayPoint->setRoute(nullptr);
    }
    for (const auto* pages : {&_forwardPageArray, &_backwardPageArray}) {
        for (const auto& page : *pages) {
            if (page->route() == this)
                page->setRoute(nullptr);
        }
    }
}

bool MyRoute::isHidden() const
{
    return (_editionFlags & HiddenFlag) != 0;
}

void MyRoute::setHidden(bool hidden)
{
    _editionFlags = hidden ? (_editionFlags | HiddenFlag) : (_editionFlags & ~HiddenFlag);
}

uint32_t MyRoute::colorIndex() const
{
    return (_editionFlags >> ColorShift) & ColorMask;
}

void MyRoute::setColorIndex(uint32_t colorIndex)
{
    // A larger value would spill into the bits above the colour, which must be kept.
    if (colorIndex > ColorMask)
        return;
    _editionFlags = (_editionFlags & ~(ColorMask << ColorShift)) | (colorIndex << ColorShift);
}

std::shared_ptr<MyWayPoint> MyRoute::firstWayPoint() const
{
    return _wayPointArray.empty() ? nullptr : _wayPointArray.front();
}

std::shared_ptr<MyWayPoint> MyRoute::lastWayPoint() const
{
    return _wayPointArray.empty() ? nullptr : _wayPointArray.back();
}

void MyRoute::addToFlightData(MyFlightData& flightData, uint64_t index)
{
    auto self = shared_from_this(); // the old owner may hold the last reference
    // Removal comes before insertion, so the index applies to the shortened list: moving A to
    // index 1 in A, B, C gives B, A, C.
    removeFromFlightData();
    _flightData = &flightData;
    MyInsertAt(flightData.routeArray(), std::move(self), index);
}

void MyRoute::removeFromFlightData()
{
    if (!_flightData)
        return;
    // The array may hold the last reference; without this one the route could be destroyed before
    // its back-pointer is cleared below.
    auto self = shared_from_this();
    MyRemoveIdentical(_flightData->routeArray(), this);
    _flightData = nullptr;
}

uint64_t MyRoute::indexInFlightData() const
{
    return _flightData ? MyIndexOfIdentical(_flightData->routeArray(), this) : MyNotFound;
}

QString MyRoute::title() const
{
    if (_wayPointArray.empty())
        return QString();
    return firstWayPoint()->name() + QStringLiteral(" \u2192 ") + lastWayPoint()->name();
}

QString MyRoute::description() const
{
    if (_wayPointArray.empty())
        return QStringLiteral("Route (empty)");
    return QStringLiteral("Route %1 -> %2").arg(firstWayPoint()->name(), lastWayPoint()->name());
}

float MyRoute::distance() const
{
    float sum = 0.0f;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty route.
    for (size_t i = 0; i + 1 < _wayPointArray.size(); ++i) {
        const MyWayPoint& from = *_wayPointArray[i];
        const MyWayPoint& to = *_wayPointArray[i + 1];
        const double metres = MyGeodeticDistance(from.latitude(), from.longitude(), to.latitude(), to.longitude());
        // Each leg is added in double and the sum rounded to float at once; keeping a double sum
        // could change the last digits.
        sum = static_cast<float>(static_cast<double>(sum) + metres);
    }
    // 1852 metres to the nautical mile: 18520 m gives 10.
    return sum / 1852.0f;
}

bool MyRoute::isSymetricWith(const MyRoute& other) const
{
    const auto& mine = _wayPointArray;
    const auto& theirs = other._wayPointArray;
    if (mine.size() != theirs.size())
        return false;
    const size_t n = mine.size();
    for (size_t i = 0; i < n; ++i) {
        const MyWayPoint& a = *mine[i];
        // Walks the other route from its end: with three points, 0 meets 2, 1 meets 1 and 2 meets
        // 0. Two empty routes count as symmetric.
        const MyWayPoint& b = *theirs[n - 1 - i];
        if (a.latitude() != b.latitude() || a.longitude() != b.longitude())
            return false;
    }
    return true;
}
