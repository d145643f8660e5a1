/*
 * Fills the filter's item array according to its type: two lists come straight from the atlas
 * structure, the others from a search around home or along the route. The route search tests each
 * chart's aerodrome against the legs, measuring in a projected plane, and leaves the comparison
 * with the radius to isWithinRadius.
 */
#include "MyAtlasCustomFilter.h"

#include "AtlasWindowLog.h"
#include "MyAtlasChartItem.h"
#include "MyGeoProjection.h"
#include "MyGeometry.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <algorithm>
#include <limits>

void MyAtlasCustomFilter::buildItemArray()
{
    // Set before the early return, so that without a structure the selection is an empty list
    // rather than one not yet built.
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
        // Leg i runs from waypoint i - 1 to waypoint i, so three waypoints give two legs.
        for (size_t i = 1; i < wayPoints.size(); ++i) {
            const double distance = distanceBetweenAirport(*chart->airportRecord(), *wayPoints[i - 1], *wayPoints[i]);
            if (isWithinRadius(distance)) {
                result.append(item);
                // One near leg is enough; going on could append the same chart again for the next
                // leg.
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
    // With a at (0, 0) and b at (10, 0), p at (4, 3) has its foot at (4, 0), distance 3; p at (13,
    // 4) has its foot beyond b, so the distance is the one to b, 5.
    bool onSegment = false;
    const QPointF foot = MyClosestPointOnLine(&onSegment, p, a, b);
    if (onSegment)
        return MyPointDistance(foot, p);
    return std::min(MyPointDistance(a, p), MyPointDistance(b, p));
}
