#pragma once
// What the right-hand pane of a document window showed when it was saved: a chart at some centre and zoom, the
// route data with a selected route, or one log page. The subclass tells which; the base is abstract in use but
// can be read from a file, where it restores nothing.
#include "MyKeyedArchiveRegistry.h"

#include <QString>

#include <cstdint>

class MyKeyedArchiver;
class MyKeyedUnarchiver;
class MyOutlineViewSetupTarget;

class MyOutlineViewSetup {
public:
    MyOutlineViewSetup() = default;
    virtual ~MyOutlineViewSetup() = default;
    MyOutlineViewSetup(const MyOutlineViewSetup&) = delete;
    MyOutlineViewSetup& operator=(const MyOutlineViewSetup&) = delete;

    // Restores the pane through the source-list controller's services.
    virtual void applyTo(MyOutlineViewSetupTarget& controller) const;

    virtual void encode(MyKeyedArchiver& archiver) const;
    virtual void decode(MyKeyedUnarchiver& unarchiver);

    // Adds the base and its three subclasses to a registry.
    static void registerClasses(MyKeyedArchiveRegistry& registry);
};

// A chart was shown.
class MyMapOutlineViewSetup : public MyOutlineViewSetup {
public:
    MyMapOutlineViewSetup() = default;
    MyMapOutlineViewSetup(const QString& mapName, double centerLatitude, double centerLongitude, float zoomLevel);

    const QString& mapName() const { return _mapName; }
    double centerLatitude() const { return _centerLatitude; }
    double centerLongitude() const { return _centerLongitude; }
    float zoomLevel() const { return _zoomLevel; }

    // The named chart's item, or the built-in map's when there is no such chart any more, takes the saved centre
    // and zoom and is selected.
    void applyTo(MyOutlineViewSetupTarget& controller) const override;
    void encode(MyKeyedArchiver& archiver) const override;
    void decode(MyKeyedUnarchiver& unarchiver) override;

private:
    QString _mapName;
    double _centerLatitude = 0;  // radians
    double _centerLongitude = 0; // radians
    float _zoomLevel = 0;
};

// The route data was shown.
class MyDataOutlineViewSetup : public MyOutlineViewSetup {
public:
    MyDataOutlineViewSetup() = default;
    explicit MyDataOutlineViewSetup(int32_t selectedRouteIndex);

    // The index of the route whose waypoints were shown, -1 when none.
    int32_t selectedRouteIndex() const { return _selectedRouteIndex; }

    void applyTo(MyOutlineViewSetupTarget& controller) const override;
    void encode(MyKeyedArchiver& archiver) const override;
    void decode(MyKeyedUnarchiver& unarchiver) override;

private:
    int32_t _selectedRouteIndex = -1;
};

// A log page was shown.
class MyPageOutlineViewSetup : public MyOutlineViewSetup {
public:
    MyPageOutlineViewSetup() = default;
    explicit MyPageOutlineViewSetup(int32_t selectedPageIndex);

    // The position of the shown page among the Pages group's children, -1 when not found.
    int32_t selectedPageIndex() const { return _selectedPageIndex; }

    // Selects that page; a page that no longer exists gives the built-in map instead.
    void applyTo(MyOutlineViewSetupTarget& controller) const override;
    void encode(MyKeyedArchiver& archiver) const override;
    void decode(MyKeyedUnarchiver& unarchiver) override;

private:
    int32_t _selectedPageIndex = -1;
};
