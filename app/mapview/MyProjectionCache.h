#pragma once
// The view positions of waypoints and of airport and navaid records, projected once through the chart layer and
// kept until the zoom or the flight data changes. Keyed by identity; entries hold their objects, so a key never
// dangles. Main thread only.
#include "MyAirportDatabase.h"
#include "MyNavAidDatabase.h"

#include <QPointF>
#include <memory>
#include <unordered_map>
#include <vector>

class MyGeoLayer;
class MyRoute;
class MyWayPoint;

class MyProjectionCache {
public:
    explicit MyProjectionCache(std::shared_ptr<MyGeoLayer> geoLayer);

    const std::shared_ptr<MyGeoLayer>& geoLayer() const { return _geoLayer; }

    // The cached position, or the projected one (then cached). A position that cannot be projected is logged
    // and cached as (0, 0).
    QPointF locationOfWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint);
    QPointF locationOfNavAid(const std::shared_ptr<const MyNavAidRecord>& record);
    // The positions of every record of a database's record array, index for index, projected at the first request
    // for that array (a reload of the database publishes a new array, which is projected anew).
    const std::vector<QPointF>& locationsOfAirports(const std::shared_ptr<const MyAirportRecordArray>& records);
    const std::vector<QPointF>& locationsOfNavAids(const std::shared_ptr<const MyNavAidRecordArray>& records);

    void clearCache();
    void clearCacheAtWayPoint(const MyWayPoint& wayPoint);
    void clearCacheAtRoute(const MyRoute& route);

    // Passed to the chart layer unchanged.
    bool convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point) const;
    bool convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude) const;
    // Computed in single precision by the chart layer.
    double convertNmToPixel(double nm) const;

private:
    struct WayPointInfo {
        std::shared_ptr<MyWayPoint> wayPoint;
        QPointF location;
    };
    struct NavDataLayerItem {
        std::shared_ptr<const MyNavAidRecord> record;
        QPointF location;
    };
    struct RecordArrayLocations {
        std::shared_ptr<const void> records; // identity of the array the locations belong to
        std::vector<QPointF> locations;
    };

    QPointF projectRecord(const MyNavAidRecord& record) const;
    template <typename RecordArray>
    const std::vector<QPointF>& locationsOfRecords(RecordArrayLocations& cache,
                                                   const std::shared_ptr<const RecordArray>& records);

    std::shared_ptr<MyGeoLayer> _geoLayer;
    std::unordered_map<const MyWayPoint*, WayPointInfo> _wayPointEntryDictionary;
    std::unordered_map<const MyNavAidRecord*, NavDataLayerItem> _navAidEntryDictionary;
    RecordArrayLocations _airportLocations;
    RecordArrayLocations _navAidLocations;
};
