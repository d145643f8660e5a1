#include "MyAtlasCustomFilter.h"

#include "AtlasWindowLog.h"
#include "MyAngleText.h"
#include "MyAtlasChartItem.h"
#include "MyGeoProjection.h"
#include "MyGeodesy.h"
#include "MyGeometry.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <algorithm>
#include <limits>

namespace {

// Metres to nautical miles by multiplying, as the selection always did (dividing by 1852 rounds differently).
constexpr double kNauticalMilesPerMetre = 1.0 / 1852.0;

template <typename T>
bool changeValue(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

MyAtlasCustomFilter::MyAtlasCustomFilter()
    : _homeLatitude(MyRadiansFromString(QStringLiteral("45 13 05 N"), false))
    , _homeLongitude(MyRadiansFromString(QStringLiteral("005 50 55 E"), false))
{
}

void MyAtlasCustomFilter::setAtlasStructure(std::shared_ptr<const MyAtlasStructure> atlasStructure)
{
    if (changeValue(_atlasStructure, atlasStructure))
        reloadAtlasStructure();
}

void MyAtlasCustomFilter::setType(int32_t type)
{
    if (changeValue(_type, type))
        reloadAtlasStructure();
}

void MyAtlasCustomFilter::setRadius(double radius)
{
    if (changeValue(_radius, radius))
        reloadAtlasStructure();
}

void MyAtlasCustomFilter::setHomeLatitude(double latitude)
{
    if (changeValue(_homeLatitude, latitude))
        reloadAtlasStructure();
}

void MyAtlasCustomFilter::setHomeLongitude(double longitude)
{
    if (changeValue(_homeLongitude, longitude))
        reloadAtlasStructure();
}

void MyAtlasCustomFilter::setRoute(std::shared_ptr<const MyRoute> route)
{
    if (changeValue(_route, route))
        reloadAtlasStructure();
}

void MyAtlasCustomFilter::setExcludeRegulatoryItems(bool exclude)
{
    if (changeValue(_excludeRegulatoryItems, exclude))
        reloadAtlasStructure();
}

const QList<MyAtlasStructureItemPtr>& MyAtlasCustomFilter::itemArray()
{
    if (!_itemArray)
        buildItemArray();
    return *_itemArray;
}

void MyAtlasCustomFilter::buildItemArray()
{
    _itemArray.emplace();
    if (!_atlasStructure)
        return;
    switch (_type) {
    case MyAtlasFilterTypeAllCharts:
        *_itemArray = _atlasStructure->chartItemArray();
        break;
    case MyAtlasFilterTypeAroundHome:
        *_itemArray = chartItemAroundPreferredAirport();
        break;
    case MyAtlasFilterTypeAroundRoute:
        *_itemArray = chartItemAroundRoute();
        break;
    case MyAtlasFilterTypeRegulatory:
        *_itemArray = _atlasStructure->regulatoryItemArray();
        break;
    default:
        MyLog(lcAtlasWindow, "%s ignored unexpected type %d", "-[MyAtlasCustomFilter buildItemArray]", _type);
        *_itemArray = _atlasStructure->chartItemArray();
        break;
    }
}

QList<MyAtlasStructureItemPtr> MyAtlasCustomFilter::chartItemAroundPreferredAirport() const
{
    QList<MyAtlasStructureItemPtr> result;
    if (!_atlasStructure)
        return result;
    for (const MyAtlasStructureItemPtr& item : _atlasStructure->chartItemArray()) {
        auto chart = std::dynamic_pointer_cast<const MyAtlasChartItem>(item);
        if (!chart)
            continue;
        const MyAirportRecord& airport = *chart->airportRecord();
        const double distance
            = MyGeodeticDistance(_homeLatitude, _homeLongitude, airport.latitude(), airport.longitude());
        if (distance * kNauticalMilesPerMetre <= _radius)
            result.append(item);
    }
    return result;
}

QList<MyAtlasStructureItemPtr> MyAtlasCustomFilter::chartItemAroundRoute() const
{
    QList<MyAtlasStructureItemPtr> result;
    if (!_atlasStructure || !_route)
        return result;
    const MyWayPointArray& wayPoints = _route->wayPointArray();
    if (wayPoints.size() < 2)
        return result;
    for (const MyAtlasStructureItemPtr& item : _atlasStructure->chartItemArray()) {
        auto chart = std::dynamic_pointer_cast<const MyAtlasChartItem>(item);
        if (!chart)
            continue;
        for (size_t i = 1; i < wayPoints.size(); ++i) {
            const double distance = distanceBetweenAirport(*chart->airportRecord(), *wayPoints[i - 1], *wayPoints[i]);
            if (distance * kNauticalMilesPerMetre <= _radius) {
                result.append(item);
                break;
            }
        }
    }
    return result;
}

double MyAtlasCustomFilter::distanceBetweenAirport(const MyAirportRecord& airport, const MyWayPoint& from,
                                                   const MyWayPoint& to)
{
    const std::shared_ptr<const MyGeoProjection> projection = MyGeoProjection::lambert2eProjection();
    QPointF p, a, b;
    if (!projection || !projection->convertLatitudeLongitudeToPoint(airport.latitude(), airport.longitude(), p)
        || !projection->convertLatitudeLongitudeToPoint(from.latitude(), from.longitude(), a)
        || !projection->convertLatitudeLongitudeToPoint(to.latitude(), to.longitude(), b)) {
        MyLog(lcAtlasWindow, "%s failed to project %s (leg %s to %s)",
              "-[MyAtlasCustomFilter distanceBetweenAirport:andLegFrom:to:]", MyUtf8(airport.icaoCode()),
              MyUtf8(from.name()), MyUtf8(to.name()));
        return std::numeric_limits<double>::max();
    }
    bool onSegment = false;
    const QPointF foot = MyClosestPointOnLine(&onSegment, p, a, b);
    if (onSegment)
        return MyPointDistance(foot, p);
    return std::min(MyPointDistance(a, p), MyPointDistance(b, p));
}
