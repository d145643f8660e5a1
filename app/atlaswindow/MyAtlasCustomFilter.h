#pragma once
// The selection of atlas items that the atlas window lists: the regulatory documents, every aerodrome chart, the
// charts of aerodromes within a radius of home, or within a radius of a route's legs. The selection is built on
// first request and kept until a setting changes (a route edited in place keeps the old selection). The settings
// shared with the kit's filter, and its selection around home, are the kit's.
// Main thread.
#include "MyAtlasFilter.h"

#include <QList>
#include <cstdint>
#include <memory>

class MyAirportRecord;
class MyRoute;
class MyWayPoint;

enum MyAtlasFilterType : int32_t {
    MyAtlasFilterTypeAllCharts = 0,
    MyAtlasFilterTypeAroundHome = 1,
    MyAtlasFilterTypeAroundRoute = 2,
    MyAtlasFilterTypeRegulatory = 3,
};

class MyAtlasCustomFilter : public MyAtlasFilter {
public:
    // All charts, radius 0, home at N 45 13 05 E 005 50 55, no structure and no route.
    MyAtlasCustomFilter() = default;

    void setRoute(std::shared_ptr<const MyRoute> route) { changeSetting(_route, route); }
    const std::shared_ptr<const MyRoute>& route() const { return _route; }

    // In structure order, each item once.
    QList<MyAtlasStructureItemPtr> chartItemAroundRoute() const;
    // Metres in the Lambert II extended plane from the aerodrome to the leg (to its nearer end when the foot of
    // the perpendicular falls outside it); the largest finite double when a position cannot be projected.
    static double distanceBetweenAirport(const MyAirportRecord& airport, const MyWayPoint& from, const MyWayPoint& to);

protected:
    // The window's types, MyAtlasFilterType.
    void buildItemArray() override;

private:
    std::shared_ptr<const MyRoute> _route;
};
