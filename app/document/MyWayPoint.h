#pragma once
// One point of a route: a name, a position in radians (north and east positive) and the log values that
// belong to it in each direction. A waypoint has identity, like a route. Make waypoints with std::make_shared.
#include "MyFlightDataTypes.h"

class MyWayPoint : public std::enable_shared_from_this<MyWayPoint> {
public:
    // A null name is an absent one (the archived form distinguishes it from an empty text).
    explicit MyWayPoint(const QString& name = QString(), double latitude = 0.0, double longitude = 0.0);
    ~MyWayPoint() = default;
    MyWayPoint(const MyWayPoint&) = delete;
    MyWayPoint& operator=(const MyWayPoint&) = delete;

    // Plain setters: no check, no notification (the jobs announce changes).
    const QString& name() const { return _name; }
    void setName(const QString& name) { _name = name; }
    double latitude() const { return _latitude; }
    void setLatitude(double latitude) { _latitude = latitude; }
    double longitude() const { return _longitude; }
    void setLongitude(double longitude) { _longitude = longitude; }

    MyValueDictionary& forwardDictionary() { return _forwardDictionary; }
    const MyValueDictionary& forwardDictionary() const { return _forwardDictionary; }
    MyValueDictionary& backwardDictionary() { return _backwardDictionary; }
    const MyValueDictionary& backwardDictionary() const { return _backwardDictionary; }

    // The owning route, null when detached. setRoute only sets the back-pointer (for readers of the archived
    // form and for the owner's own bookkeeping); use addToRoute to move a waypoint.
    MyRoute* route() const { return _route; }
    void setRoute(MyRoute* route) { _route = route; }

    // Leaves the current route first; an index of MyNotFound, the count or more appends.
    void addToRoute(MyRoute& route, uint64_t index = MyNotFound);
    void removeFromRoute();
    uint64_t indexInRoute() const;

    // Neighbours in the owning route; null at the ends and when detached.
    std::shared_ptr<MyWayPoint> previous() const;
    std::shared_ptr<MyWayPoint> next() const;

    QString description() const;

private:
    QString _name;
    double _latitude;
    double _longitude;
    MyValueDictionary _forwardDictionary;
    MyValueDictionary _backwardDictionary;
    MyRoute* _route = nullptr;
};
