#include "MyPickResult.h"

#include "MyNavAidRecord.h"
#include "MyWayPoint.h"

int MyPickResult::compare(const MyPickResult* other) const
{
    if (!other)
        return -1;
    if (other == this)
        return 0;
    if (kind() != other->kind())
        return kind() < other->kind() ? -1 : 1;
    if (distance() < other->distance())
        return -1;
    return distance() > other->distance() ? 1 : 0;
}

MyWayPointPickResult::MyWayPointPickResult(double distance, QPointF location, std::shared_ptr<MyWayPoint> wayPoint)
    : MyPickResult(distance, location), _wayPoint(std::move(wayPoint))
{
}

double MyWayPointPickResult::latitude() const
{
    return _wayPoint->latitude();
}

double MyWayPointPickResult::longitude() const
{
    return _wayPoint->longitude();
}

QString MyWayPointPickResult::name() const
{
    return _wayPoint->name();
}

MyNavAidPickResult::MyNavAidPickResult(double distance, QPointF location,
                                       std::shared_ptr<const MyNavAidRecord> navAidRecord)
    : MyPickResult(distance, location), _navAidRecord(std::move(navAidRecord))
{
}

double MyNavAidPickResult::latitude() const
{
    return _navAidRecord->latitude();
}

double MyNavAidPickResult::longitude() const
{
    return _navAidRecord->longitude();
}

QString MyNavAidPickResult::name() const
{
    return _navAidRecord->name();
}

MyLegPickResult::MyLegPickResult(double distance, QPointF location, double latitude, double longitude,
                                 std::shared_ptr<MyWayPoint> prevWayPoint, std::shared_ptr<MyWayPoint> nextWayPoint,
                                 MyLineEquation legEquation)
    : MyPickResult(distance, location), _latitude(latitude), _longitude(longitude),
      _prevWayPoint(std::move(prevWayPoint)), _nextWayPoint(std::move(nextWayPoint)), _legEquation(legEquation)
{
}

MyAxisPickResult::MyAxisPickResult(double distance, QPointF location, double latitude, double longitude,
                                   double fromLatitude, double fromLongitude, double toLatitude, double toLongitude,
                                   MyLineEquation axisEquation)
    : MyPickResult(distance, location), _latitude(latitude), _longitude(longitude), _fromLatitude(fromLatitude),
      _fromLongitude(fromLongitude), _toLatitude(toLatitude), _toLongitude(toLongitude), _axisEquation(axisEquation)
{
}
