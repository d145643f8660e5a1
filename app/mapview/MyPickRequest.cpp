/*
 * Collects candidates around a point, sorts them and answers which one is closest. A pick stores
 * the point, projects it to latitude and longitude, drops the old results, then tries routes,
 * airports, navaids and, if enabled, the axis. The steps share the mouse point and append to one
 * array, which is sorted only after the last of them. Masked route and axis settings stay in force
 * from pick to pick, so they are set before pickAtPoint, and closestPickResult is asked after it.
 */
#include "MyPickRequest.h"

#include "MapViewLog.h"
#include "MyAirportDatabase.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyGeometry.h"
#include "MyNavAidDatabase.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <algorithm>

// The layer must not be null: the picks use it without a check.
MyPickRequest::MyPickRequest(std::shared_ptr<MyFlightDataLayer> flightDataLayer)
    : _flightDataLayer(std::move(flightDataLayer))
{
    // Room for a few results to start with, not a limit.
    _pickResultArray.reserve(3);
}

void MyPickRequest::setMaskedRoute(std::shared_ptr<MyRoute> route)
{
    _maskedRoute = std::move(route);
}

void MyPickRequest::setAxisEnabled(bool enabled)
{
    _axisEnabled = enabled;
}

void MyPickRequest::setAxisLatitude0(double latitude0, double longitude0, double latitude1, double longitude1)
{
    _axisLatitude0 = latitude0;
    _axisLongitude0 = longitude0;
    _axisLatitude1 = latitude1;
    _axisLongitude1 = longitude1;
    // The line was built from the projected old ends, so it is dropped and rebuilt at the next
    // axis pick.
    _axisEquation.reset();
}

void MyPickRequest::updateMouseLatitudeLongitude()
{
    if (!_flightDataLayer->convertPointToLatitudeLongitude(_mousePoint, _mouseLatitude, _mouseLongitude)) {
        // Without a projection the nowhere result will carry 0, 0 as its coordinates; the pick
        // itself goes on, since it measures in view points.
        MyLog(lcMapView, "%s failed to project", "-[MyPickRequest updateMouseLatitudeLongitude]");
        _mouseLatitude = 0;
        _mouseLongitude = 0;
    }
}

void MyPickRequest::pickAtPoint(QPointF point)
{
    _mousePoint = point;
    updateMouseLatitudeLongitude();
    _pickResultArray.clear();
    _noWherePickResult.reset();
    for (const auto& route : _flightDataLayer->flightData()->routeArray()) {
        // With no masked route set the comparison holds for each route, so only hidden ones are
        // left out.
        if (!route->isHidden() && route != _maskedRoute)
            pickRoute(route);
    }
    pickNavAids();
    if (_axisEnabled)
        pickAxis();
    // Kind outranks distance, so a result 20 pixels away can stand before one at 2 pixels. Equal
    // results keep the order in which they were added: waypoints before legs within a route,
    // routes before airports, then navaids, then the axis.
    std::stable_sort(_pickResultArray.begin(), _pickResultArray.end(),
                     [](const MyPickResultPtr& a, const MyPickResultPtr& b) { return a->compare(b.get()) < 0; });
}

void MyPickRequest::pickRoute(const std::shared_ptr<MyRoute>& route)
{
    const MyWayPointArray& wayPoints = route->wayPointArray();
    // Point i of the polyline belongs to waypoint i; both loops rely on the two lists running in
    // step.
    const QPolygonF& locations = _flightDataLayer->polylineOfRoute(route);
    const QPointF p = _mousePoint;

    // Waypoints.
    for (size_t i = 0; i < wayPoints.size(); ++i) {
        const QPointF location = locations.at(qsizetype(i));
        const float distance = MyPointDistance(p, location);
        if (distance < pickRadius)
            _pickResultArray.push_back(std::make_shared<MyWayPointPickResult>(distance, location, wayPoints[i]));
    }

    // Legs: the foot of the perpendicular, when it falls between the two ends.
    for (size_t i = 1; i < wayPoints.size(); ++i) {
        // Starting at 1 pairs each waypoint with the one before it, so a route with fewer than two
        // waypoints has no legs.
        const MyLineEquation leg(locations.at(qsizetype(i - 1)), locations.at(qsizetype(i)));
        // The index is 0 at the leg's start and 1 at its end. For a leg from (0, 0) to (100, 0),
        // the mouse at (25, 10) gives 0.25, foot (25, 0) and distance 10: picked. At (120, 5) it
        // gives 1.2 and the leg is skipped, though the waypoint at its end, about 21 pixels away,
        // was picked above.
        const double t = leg.indexForPoint(p);
        if (!(t >= 0 && t <= 1)) // also a leg of zero length, whose index is NaN
            continue;
        const QPointF foot = leg.pointAtIndex(t);
        const float distance = MyPointDistance(p, foot);
        if (distance >= pickRadius)
            continue;
        const auto& prev = wayPoints[i - 1];
        double latitude = 0;
        double longitude = 0;
        if (!_flightDataLayer->convertPointToLatitudeLongitude(foot, latitude, longitude)) {
            MyLog(lcMapView, "%s failed to project", "-[MyPickRequest pickLegAtRoute:]");
            // The leg stays pickable: its start waypoint lends its coordinates while the foot
            // keeps its place in the view.
            latitude = prev->latitude();
            longitude = prev->longitude();
        }
        _pickResultArray.push_back(
            std::make_shared<MyLegPickResult>(distance, foot, latitude, longitude, prev, wayPoints[i], leg));
    }
}

void MyPickRequest::pickNavAids()
{
    const QPointF p = _mousePoint;
    // The arrays are immutable snapshots: a reload publishes a new one.
    auto pickRecords = [&](const auto& records, const std::vector<QPointF>& locations) {
        if (!records)
            return;
        for (size_t i = 0; i < locations.size(); ++i) {
            const float distance = MyPointDistance(p, locations[i]);
            // The location's index also finds the record, so both must come from the same
            // snapshot.
            if (distance < pickRadius)
                _pickResultArray.push_back(std::make_shared<MyNavAidPickResult>(distance, locations[i], (*records)[i]));
        }
    };
    // Taken once and used for both arguments: asking the database twice could mix two snapshots
    // across a reload.
    const auto airports = MyAirportDatabase::sharedAirportDB()->recordArray();
    pickRecords(airports, _flightDataLayer->locationsOfAirports(airports));
    const auto navAids = MyNavAidDatabase::sharedNavAidDatabase()->recordArray();
    pickRecords(navAids, _flightDataLayer->locationsOfNavAids(navAids));
}

void MyPickRequest::updateAxisEquation()
{
    QPointF p0;
    QPointF p1;
    // Both ends must project; otherwise a fixed line is stored, so that pickAxis finds a value to
    // dereference in either case.
    if (_flightDataLayer->convertLatitudeLongitudeToPoint(_axisLatitude0, _axisLongitude0, p0)
        && _flightDataLayer->convertLatitudeLongitudeToPoint(_axisLatitude1, _axisLongitude1, p1))
        _axisEquation = MyLineEquation(p0, p1);
    else
        _axisEquation = MyLineEquation(0, 0, 1, 1);
}

void MyPickRequest::pickAxis()
{
    if (!_axisEquation)
        updateAxisEquation();
    const MyLineEquation& axis = *_axisEquation;
    const QPointF p = _mousePoint;

    // Near an end, the end itself with its exact stored coordinates; else the foot between the ends.
    QPointF candidate = axis.p1();
    double latitude = _axisLatitude0;
    double longitude = _axisLongitude0;
    float distance = MyPointDistance(p, candidate);
    // The second end is tried only when the first is out of reach, so the first wins when both are
    // near.
    if (distance >= pickRadius) {
        candidate = axis.p2();
        latitude = _axisLatitude1;
        longitude = _axisLongitude1;
        distance = MyPointDistance(p, candidate);
    }
    // For an axis from (0, 0) to (200, 0), the mouse at (10, 12) is about 16 pixels from the first
    // end and takes it. At (100, 12) both ends are over 100 away, so the foot (100, 0) at distance
    // 12 is taken.
    if (distance >= pickRadius) {
        const double t = axis.indexForPoint(p);
        // Written as a negation so that a NaN index, from ends that coincide, is rejected too.
        if (!(t >= 0 && t <= 1))
            return;
        candidate = axis.pointAtIndex(t);
        distance = MyPointDistance(p, candidate);
        if (distance >= pickRadius)
            return;
        if (!_flightDataLayer->convertPointToLatitudeLongitude(candidate, latitude, longitude)) {
            MyLog(lcMapView, "%s failed to project", "-[MyPickRequest pickAxis]");
            // Up to here the two still hold the second end's coordinates, which do not belong to
            // the foot.
            latitude = 0;
            longitude = 0;
        }
    }
    _pickResultArray.push_back(std::make_shared<MyAxisPickResult>(distance, candidate, latitude, longitude,
                                                                  _axisLatitude0, _axisLongitude0, _axisLatitude1,
                                                                  _axisLongitude1, axis));
}

MyPickResultPtr MyPickRequest::closestPickResult(bool shortRange)
{
    for (const auto& result : _pickResultArray) {
        // The array is sorted, so the first match is the answer. With results at 12 and then 3
        // pixels, the normal range returns the one at 12, the short range the one at 3. Exactly 5
        // still counts, whereas exactly 30 was never collected.
        if (!shortRange || result->distance() <= shortRangeRadius)
            return result;
    }
    // Made on first demand and kept until the next pick, so repeated questions return the same
    // object.
    if (!_noWherePickResult)
        _noWherePickResult =
            std::make_shared<MyNoWherePickResult>(0, _mousePoint, _mouseLatitude, _mouseLongitude);
    return _noWherePickResult;
}
