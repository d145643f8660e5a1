#pragma once
// What lies under a point of the map: a waypoint, a leg, the axis of a dragged waypoint, an airport or navaid,
// or nowhere. Each result carries its distance from the picked point (view pixels), its view location, the
// latitude and longitude to snap to (radians) and, where it has one, a name. Immutable once made; shared.
//
// Results order by kind (waypoint, leg, axis, airport or navaid, nowhere), then by ascending distance.
#include "MyLineEquation.h"

#include <QPointF>
#include <QString>
#include <memory>

class MyNavAidRecord;
class MyWayPoint;

class MyPickResult {
public:
    // In their order of precedence.
    enum Kind { WayPoint, Leg, Axis, NavAid, NoWhere };

    virtual ~MyPickResult() = default;

    virtual Kind kind() const = 0;
    QPointF location() const { return _location; }
    double distance() const { return _distance; }
    virtual double latitude() const = 0;
    virtual double longitude() const = 0;
    // A null text for the kinds without a name.
    virtual QString name() const { return {}; }

    // -1 when this result comes first, 0 when they are equivalent, 1 when the other comes first. A missing
    // other result comes last.
    int compare(const MyPickResult* other) const;

protected:
    MyPickResult(double distance, QPointF location) : _distance(distance), _location(location) {}

private:
    double _distance;
    QPointF _location;
};

using MyPickResultPtr = std::shared_ptr<const MyPickResult>;

// The empty map under the mouse: its own latitude and longitude.
class MyNoWherePickResult : public MyPickResult {
public:
    MyNoWherePickResult(double distance, QPointF location, double latitude, double longitude)
        : MyPickResult(distance, location), _latitude(latitude), _longitude(longitude)
    {
    }
    Kind kind() const override { return NoWhere; }
    double latitude() const override { return _latitude; }
    double longitude() const override { return _longitude; }

private:
    double _latitude;
    double _longitude;
};

class MyWayPointPickResult : public MyPickResult {
public:
    MyWayPointPickResult(double distance, QPointF location, std::shared_ptr<MyWayPoint> wayPoint);
    Kind kind() const override { return WayPoint; }
    const std::shared_ptr<MyWayPoint>& wayPoint() const { return _wayPoint; }
    double latitude() const override;
    double longitude() const override;
    QString name() const override;

private:
    std::shared_ptr<MyWayPoint> _wayPoint;
};

// An airport (MyAirportRecord) or a navaid.
class MyNavAidPickResult : public MyPickResult {
public:
    MyNavAidPickResult(double distance, QPointF location, std::shared_ptr<const MyNavAidRecord> navAidRecord);
    Kind kind() const override { return NavAid; }
    const std::shared_ptr<const MyNavAidRecord>& navAidRecord() const { return _navAidRecord; }
    double latitude() const override;
    double longitude() const override;
    QString name() const override;

private:
    std::shared_ptr<const MyNavAidRecord> _navAidRecord;
};

// The foot of the perpendicular on a leg, between its two waypoints.
class MyLegPickResult : public MyPickResult {
public:
    MyLegPickResult(double distance, QPointF location, double latitude, double longitude,
                    std::shared_ptr<MyWayPoint> prevWayPoint, std::shared_ptr<MyWayPoint> nextWayPoint,
                    MyLineEquation legEquation);
    Kind kind() const override { return Leg; }
    double latitude() const override { return _latitude; }
    double longitude() const override { return _longitude; }
    const std::shared_ptr<MyWayPoint>& prevWayPoint() const { return _prevWayPoint; }
    const std::shared_ptr<MyWayPoint>& nextWayPoint() const { return _nextWayPoint; }
    const MyLineEquation& legEquation() const { return _legEquation; }

private:
    double _latitude;
    double _longitude;
    std::shared_ptr<MyWayPoint> _prevWayPoint;
    std::shared_ptr<MyWayPoint> _nextWayPoint;
    MyLineEquation _legEquation;
};

// A point of the straight line through a dragged waypoint's neighbours (one of its ends, or a foot between them).
class MyAxisPickResult : public MyPickResult {
public:
    MyAxisPickResult(double distance, QPointF location, double latitude, double longitude, double fromLatitude,
                     double fromLongitude, double toLatitude, double toLongitude, MyLineEquation axisEquation);
    Kind kind() const override { return Axis; }
    double latitude() const override { return _latitude; }
    double longitude() const override { return _longitude; }
    double fromLatitude() const { return _fromLatitude; }
    double fromLongitude() const { return _fromLongitude; }
    double toLatitude() const { return _toLatitude; }
    double toLongitude() const { return _toLongitude; }
    const MyLineEquation& axisEquation() const { return _axisEquation; }

private:
    double _latitude;
    double _longitude;
    double _fromLatitude;
    double _fromLongitude;
    double _toLatitude;
    double _toLongitude;
    MyLineEquation _axisEquation;
};
