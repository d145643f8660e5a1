#pragma once
// The kit's own selection of atlas items, without routes: every aerodrome chart, the charts of aerodromes within
// a radius of home, or the regulatory documents. Built on first request and kept until a setting changes.
// The application lists its items with the window's filter, which derives from this one to add routes and types
// of its own. Main thread.
#include "MyAtlasStructure.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <optional>

class MyAtlasFilter {
public:
    // The kit's type values; any other value selects every chart, after a diagnostic.
    enum Type : int32_t {
        TypeAllCharts = 0,
        TypeAroundHome = 1,
        TypeRegulatory = 2,
    };

    // All charts, radius 0, home at N 45 13 05 E 005 50 55, no structure.
    MyAtlasFilter();
    virtual ~MyAtlasFilter() = default;

    // Each setter keeps the selection when the value is the current one, and drops it otherwise.
    void setAtlasStructure(std::shared_ptr<const MyAtlasStructure> atlasStructure);
    void setType(int32_t type);
    void setRadius(double radius);
    void setHomeLatitude(double latitude);
    void setHomeLongitude(double longitude);
    void setExcludeRegulatoryItems(bool exclude);

    const std::shared_ptr<const MyAtlasStructure>& atlasStructure() const { return _atlasStructure; }
    int32_t type() const { return _type; }
    // Nautical miles.
    double radius() const { return _radius; }
    // Radians.
    double homeLatitude() const { return _homeLatitude; }
    double homeLongitude() const { return _homeLongitude; }
    // Kept and reported; no selection depends on it.
    bool shouldExcludeRegulatoryItems() const { return _excludeRegulatoryItems; }

    // The selection; the same list until a setting changes.
    const QList<MyAtlasStructureItemPtr>& itemArray();
    void reloadAtlasStructure() { _itemArray.reset(); }

    // The charts of aerodromes within the radius of home (inclusive), in structure order.
    QList<MyAtlasStructureItemPtr> chartItemAroundPreferredAirport() const;

protected:
    // Makes _itemArray. The kit's own throws MyPreconditionError while a selection is kept.
    virtual void buildItemArray();
    // Whether a distance in metres lies within the radius (nautical miles). Metres become miles by multiplying, as
    // the selection always did: dividing by 1852 rounds differently.
    bool isWithinRadius(double metres) const { return metres * (1.0 / 1852.0) <= _radius; }
    // Stores a setting that differs from the current one and drops the selection.
    template <typename T>
    void changeSetting(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        reloadAtlasStructure();
    }

    std::shared_ptr<const MyAtlasStructure> _atlasStructure;
    int32_t _type = TypeAllCharts;
    double _radius = 0;
    double _homeLatitude;
    double _homeLongitude;
    bool _excludeRegulatoryItems = false;
    std::optional<QList<MyAtlasStructureItemPtr>> _itemArray;
};
