#pragma once
// The source-list item of one chart source. It also keeps the centre and zoom level last shown for its chart,
// which the map view reads when it shows the item and writes back, and which a restored window state sets
// before selecting the item. It watches its chart source's mount state: at each change (on the main thread),
// the source list reloads its row and, while it is selected, shows it again, so that the right-hand pane
// switches between the status pane and the map as the mount progresses. Main thread only.
#include "MyMapOutlineItemBase.h"
#include "MyOutlineItem.h"

#include <QMetaObject>

#include <memory>

class MyMapEntry;
class MyMapOutlineItem;

// What a map item asks of the source list that holds it.
class MyMapOutlineItemHost {
public:
    virtual ~MyMapOutlineItemHost() = default;
    // Shows the item on the right: its chart when the chart can be shown, else its chart source's status.
    virtual void showMapItem(MyMapOutlineItem& item) = 0;
    virtual QIcon statusImageForMapEntry(const MyMapEntry& mapEntry) const = 0;
    // The chart source's mount state changed.
    virtual void mapItemStateDidChange(MyMapOutlineItem& item) = 0;
};

class MyMapOutlineItem : public MyOutlineItem, public MyMapOutlineItemBase {
    Q_OBJECT
public:
    MyMapOutlineItem(MyOutlineItemController* controller, MyMapOutlineItemHost* host, QObject* parent = nullptr);
    ~MyMapOutlineItem() override;

    // What the map view reads and writes; no centre has been shown while the cached centre is noCachedCenter.
    void setCachedCenterLatitude(double latitude) override { _cachedCenterLatitude = latitude; }
    void setCachedCenterLongitude(double longitude) override { _cachedCenterLongitude = longitude; }
    double cachedCenterLatitude() const override { return _cachedCenterLatitude; }
    double cachedCenterLongitude() const override { return _cachedCenterLongitude; }
    void setCachedZoomLevel(float zoomLevel) override { _cachedZoomLevel = zoomLevel; }
    float cachedZoomLevel() const override { return _cachedZoomLevel; }

    // Watches the new chart source's mount notification (and no longer the former one's).
    void setMapEntry(std::shared_ptr<MyMapEntry> mapEntry);
    const std::shared_ptr<MyMapEntry>& mapEntry() const override { return _mapEntry; }

    void select() override;
    // The warning image after a failed mount.
    QIcon stateImage() const override;
    // The chart source's name.
    QString name() const override;

    // On the main thread, after the chart source's mount state changed.
    void mapEntryStateChanged();

private:
    MyMapOutlineItemHost* _host; // not owned
    std::shared_ptr<MyMapEntry> _mapEntry;
    QMetaObject::Connection _mountConnection;
    float _cachedZoomLevel = 1.0f;
    double _cachedCenterLatitude = noCachedCenter;
    double _cachedCenterLongitude = noCachedCenter;
};
