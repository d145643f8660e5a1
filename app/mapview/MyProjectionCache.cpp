#include "MyProjectionCache.h"

#include "MapViewLog.h"
#include "MyGeoLayer.h"
#include "MyGeoLayerAdditions.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

MyProjectionCache::MyProjectionCache(std::shared_ptr<MyGeoLayer> geoLayer) : _geoLayer(std::move(geoLayer))
{
}

QPointF MyProjectionCache::locationOfWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint)
{
    const auto found = _wayPointEntryDictionary.find(wayPoint.get());
    if (found != _wayPointEntryDictionary.end())
        return found->second.location;
    QPointF location;
    if (!_geoLayer->convertLatitudeLongitudeToPoint(wayPoint->latitude(), wayPoint->longitude(), location)) {
        MyLog(lcMapView, "%s failed to project %s", "-[MyProjectionCache locationOfWayPoint:]",
              MyUtf8(wayPoint->description()));
        location = QPointF(0, 0);
    }
    _wayPointEntryDictionary.emplace(wayPoint.get(), WayPointInfo {wayPoint, location});
    return location;
}

QPointF MyProjectionCache::projectRecord(const MyNavAidRecord& record) const
{
    QPointF location;
    if (!_geoLayer->convertLatitudeLongitudeToPoint(record.latitude(), record.longitude(), location)) {
        MyLog(lcMapView, "%s failed to project %s", "-[MyProjectionCache locationOfNavAid:]", MyUtf8(record.code()));
        return QPointF(0, 0);
    }
    return location;
}

QPointF MyProjectionCache::locationOfNavAid(const std::shared_ptr<const MyNavAidRecord>& record)
{
    const auto found = _navAidEntryDictionary.find(record.get());
    if (found != _navAidEntryDictionary.end())
        return found->second.location;
    const QPointF location = projectRecord(*record);
    _navAidEntryDictionary.emplace(record.get(), NavDataLayerItem {record, location});
    return location;
}

template <typename RecordArray>
const std::vector<QPointF>& MyProjectionCache::locationsOfRecords(RecordArrayLocations& cache,
                                                                  const std::shared_ptr<const RecordArray>& records)
{
    if (cache.records != records) {
        cache.records = records;
        cache.locations.clear();
        if (records) {
            cache.locations.reserve(records->size());
            for (const auto& record : *records)
                cache.locations.push_back(projectRecord(*record));
        }
    }
    return cache.locations;
}

const std::vector<QPointF>& MyProjectionCache::locationsOfAirports(
    const std::shared_ptr<const MyAirportRecordArray>& records)
{
    return locationsOfRecords(_airportLocations, records);
}

const std::vector<QPointF>& MyProjectionCache::locationsOfNavAids(
    const std::shared_ptr<const MyNavAidRecordArray>& records)
{
    return locationsOfRecords(_navAidLocations, records);
}

void MyProjectionCache::clearCache()
{
    _wayPointEntryDictionary.clear();
    _navAidEntryDictionary.clear();
    _airportLocations = {};
    _navAidLocations = {};
}

void MyProjectionCache::clearCacheAtWayPoint(const MyWayPoint& wayPoint)
{
    _wayPointEntryDictionary.erase(&wayPoint);
}

void MyProjectionCache::clearCacheAtRoute(const MyRoute& route)
{
    for (const auto& wayPoint : route.wayPointArray())
        _wayPointEntryDictionary.erase(wayPoint.get());
}

bool MyProjectionCache::convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point) const
{
    return _geoLayer->convertLatitudeLongitudeToPoint(latitude, longitude, point);
}

bool MyProjectionCache::convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude) const
{
    return _geoLayer->convertPointToLatitudeLongitude(point, latitude, longitude);
}

double MyProjectionCache::convertNmToPixel(double nm) const
{
    return MyGeoLayerAdditions::convertNmToPixel(*_geoLayer, float(nm));
}
