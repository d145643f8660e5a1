#pragma once
// What the map view controller reads and writes of a source-list map item: the item's chart source, and the
// centre and zoom level last shown for it. The source list's map item (an item of the shell) provides it; the
// map view knows only this interface, so that it stays below the shell. Main thread only.
#include <QString>

#include <limits>
#include <memory>

class MyMapEntry;

class MyMapOutlineItemBase {
public:
    // The cached latitude of an item never shown: its centre is unknown.
    static constexpr double noCachedCenter = std::numeric_limits<double>::max();

    virtual ~MyMapOutlineItemBase() = default;

    virtual const std::shared_ptr<MyMapEntry>& mapEntry() const = 0;
    // The chart source's name.
    virtual QString name() const = 0;

    // Radians; noCachedCenter until the map view has shown the item (or a saved window state set them).
    virtual double cachedCenterLatitude() const = 0;
    virtual void setCachedCenterLatitude(double latitude) = 0;
    virtual double cachedCenterLongitude() const = 0;
    virtual void setCachedCenterLongitude(double longitude) = 0;
    // 1.0 for an item never shown.
    virtual float cachedZoomLevel() const = 0;
    virtual void setCachedZoomLevel(float zoomLevel) = 0;
};
