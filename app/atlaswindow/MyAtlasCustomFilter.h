#pragma once
// The selection of atlas items that the atlas window lists: the regulatory documents, every aerodrome chart, the
// charts of aerodromes within a radius of home, or within a radius of a route's legs. The selection is built on
// first request and kept until a setting changes (a route edited in place keeps the old selection).
// Main thread.
#include "MyAtlasStructure.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <optional>

class MyAirportRecord;
class MyRoute;
class MyWayPoint;

enum MyAtlasFilterType : int32_t {
    MyAtlasFilterTypeAllCharts = 0,
    MyAtlasFilterTypeAroundHome = 1,
    MyAtlasFilterTypeAroundRoute = 2,
    MyAtlasFilterTypeRegulatory = 3,
};

class MyAtlasCustomFilter {
public:
    // All charts, radius 0, home at N 45 13 05 E 005 50 55, no structure and no route.
    MyAtlasCustomFilter();

    // Each setter keeps the selection when the value is the current one, and drops it otherwise.
    void setAtlasStructure(std::shared_ptr<const MyAtlasStructure> atlasStructure);
    void setType(int32_t type);
    void setRadius(double radius);
    void setHomeLatitude(double latitude);
    void setHomeLongitude(double longitude);
    void setRoute(std::shared_ptr<const MyRoute> route);
    void setExcludeRegulatoryItems(bool exclude);

    const std::shared_ptr<const MyAtlasStructure>& atlasStructure() const { return _atlasStructure; }
    int32_t type() const { return _type; }
    // Nautical miles.
    double radius() const { return _radius; }
    // Radians.
    double homeLatitude() const { return _homeLatitude; }
    double homeLongitude() const { return _homeLongitude; }
    const std::shared_ptr<const MyRoute>& route() const { return _route; }
    bool shouldExcludeRegulatoryItems() const { return _excludeRegulatoryItems; }

    // The selection; the same list until a setting changes.
    const QList<MyAtlasStructureItemPtr>& itemArray();
    void reloadAtlasStructure() { _itemArray.reset(); }

    QList<MyAtlasStructureItemPtr> chartItemAroundPreferredAirport() const;
    // In structure order, each item once.
    QList<MyAtlasStructureItemPtr> chartItemAroundRoute() const;
    // Metres in the Lambert II extended plane from the aerodrome to the leg (to its nearer end when the foot of
    // the perpendicular falls outside it); the largest finite double when a position cannot be projected.
    static double distanceBetweenAirport(const MyAirportRecord& airport, const MyWayPoint& from, const MyWayPoint& to);

private:
    void buildItemArray();

    std::shared_ptr<const MyAtlasStructure> _atlasStructure;
    int32_t _type = MyAtlasFilterTypeAllCharts;
    double _radius = 0;
    double _homeLatitude;
    double _homeLongitude;
    std::shared_ptr<const MyRoute> _route;
    bool _excludeRegulatoryItems = false;
    std::optional<QList<MyAtlasStructureItemPtr>> _itemArray;
};
