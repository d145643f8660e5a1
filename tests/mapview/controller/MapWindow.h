#pragma once
// A document window's map pane, driven headless with real Qt events: a window with a toolbar, a tab view holding
// the map view controller's pane and a footer with its two labels, over a test chart whose pixels are known
// positions; a chart source and a source-list item for it; an application delegate double that records what the
// map asks of it. Points are given in view coordinates (chart pixels, y up).
//
// The chart is a plate carrée (proj=eqc on GRS80, a = 6378137 m) at 200 m per pixel, 4000 × 3000 pixels, whose
// bounds start at (400, 15000), as the built-in map's do: pixel (x, y) lies at latitude 45° + (y − 15000)·200/a
// and longitude (x − 400)·200/a (radians), by the projection's own formulas.
#include "MyAirportRecord.h"
#include "MyAppDel.h"
#include "MyAtlasStructure.h"
#include "MyDocument.h"
#include "MyEditJob.h"
#include "MyGeoLayer.h"
#include "MyMapEntry.h"
#include "MyMapOutlineItemBase.h"
#include "MyMapViewControllerV2.h"

#include <QLabel>
#include <QStackedWidget>
#include <QWidget>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace maptest {

inline constexpr double earthRadius = 6378137.0;
inline constexpr double metresPerPixel = 200.0;
inline constexpr QPointF chartOrigin {400, 15000};
inline constexpr QSizeF chartSize {4000, 3000};

inline double latitudeOfY(double y)
{
    return (y - chartOrigin.y()) * metresPerPixel / earthRadius + std::numbers::pi / 4;
}

inline double longitudeOfX(double x)
{
    return (x - chartOrigin.x()) * metresPerPixel / earthRadius;
}

inline double yOfLatitude(double latitude)
{
    return (latitude - std::numbers::pi / 4) * earthRadius / metresPerPixel + chartOrigin.y();
}

inline double xOfLongitude(double longitude)
{
    return longitude * earthRadius / metresPerPixel + chartOrigin.x();
}

class TestChart : public MyGeoLayer {
public:
    QRectF bounds() const override { return QRectF(chartOrigin, chartSize); }
    std::shared_ptr<const MyGeoReference> reference() const override;
    std::shared_ptr<const MyGeoProjection> projection() const override;
    void drawInRect(QPainter& painter, const QRectF& inRect, const QRectF&, const QRectF&, uint32_t) override;
};

// A chart source mounted with success whose layer tree is the test chart under a scale layer.
class TestMapEntry : public MyMapEntry {
public:
    explicit TestMapEntry(QString name) : _name(std::move(name)) {}
    static std::shared_ptr<TestMapEntry> mounted(const QString& name);
    QString name() const override { return _name; }
    bool lastMountOK() const override { return true; }
    std::shared_ptr<MyGeoScaleLayer> createGeoLayer() override;

protected:
    void performMount() override {}

private:
    QString _name;
};

class TestMapItem : public MyMapOutlineItemBase {
public:
    explicit TestMapItem(std::shared_ptr<MyMapEntry> entry) : _entry(std::move(entry)) {}
    const std::shared_ptr<MyMapEntry>& mapEntry() const override { return _entry; }
    QString name() const override;
    double cachedCenterLatitude() const override { return _latitude; }
    void setCachedCenterLatitude(double latitude) override { _latitude = latitude; }
    double cachedCenterLongitude() const override { return _longitude; }
    void setCachedCenterLongitude(double longitude) override { _longitude = longitude; }
    float cachedZoomLevel() const override { return _zoom; }
    void setCachedZoomLevel(float zoomLevel) override { _zoom = zoomLevel; }

private:
    std::shared_ptr<MyMapEntry> _entry;
    double _latitude = noCachedCenter;
    double _longitude = noCachedCenter;
    float _zoom = 1.0f;
};

// Becomes MyAppDel while it lives. The atlas lists the airports of the shared database whose codes start "LF".
class TestAppDelegate : public MyAppDelegateServices {
public:
    TestAppDelegate();
    ~TestAppDelegate() override;

    void findHomeLatitude(double& latitude, double& longitude) const override;
    MyAtlasStructure* atlasStructure() const override { return _atlas.get(); }
    void showAtlasWindowAndDisplayItemWithCode(const QString& code) override { atlasCodes.push_back(code); }
    std::shared_ptr<MyWayPoint> wayPointForGotoMenuItem(QAction* item) const override;
    std::shared_ptr<MyRoute> routeForShowHideRouteMenuItem(QAction* item) const override;
    void beginNewRouteSheet(MyDocument*, QWidget*, const QByteArray& command) override { sheetCommands << command; }
    std::shared_ptr<MyRoute> freshNewRoute(MyDocument*) const override { return newRoute; }

    // The atlas is rebuilt from the shared airport database.
    void reloadAtlas();

    QPointF home {1200, 16000}; // view point
    std::vector<QString> atlasCodes;
    QList<QByteArray> sheetCommands;
    std::map<QAction*, std::shared_ptr<MyWayPoint>> gotoItems;
    std::map<QAction*, std::shared_ptr<MyRoute>> showHideItems;
    std::shared_ptr<MyRoute> newRoute;

private:
    std::unique_ptr<MyAtlasStructure> _atlas;
};

class MapWindow {
public:
    // The window shown and active, the map set up on the test chart (centred on home), the mouse off the map.
    MapWindow();
    ~MapWindow();

    MyMapViewControllerV2& controller() { return *_controller; }
    MyMapViewV2& view() { return *_controller->mapView(); }
    MyDocument& document() { return *_document; }
    MyFlightData& flightData();

    QPoint windowPoint(QPointF viewPoint) const;
    static QPoint outsidePoint() { return QPoint(2, 2); }
    // Movements carry no modifier: hold one with keyPress, which the map view hears.
    void hover(QPointF viewPoint);
    void press(QPointF viewPoint, Qt::KeyboardModifiers modifiers = {});
    void drag(QPointF viewPoint);
    void release(QPointF viewPoint);
    // Press, moves in steps to the end, release.
    void dragFromTo(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {});
    void click(QPointF viewPoint, Qt::KeyboardModifiers modifiers = {});
    void keyPress(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void keyRelease(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Runs the queued work (the undo manager closes the event's step).
    static void settle();

    // The jobs that the document ran since the last call.
    std::vector<std::shared_ptr<MyEditJob>> takeJobs();
    int undoStepCount() const;

    QLabel* footerLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QStackedWidget* tabView = nullptr;
    MyToolbar* toolbar = nullptr;
    std::shared_ptr<TestMapEntry> entry;
    std::unique_ptr<TestMapItem> item;

private:
    std::unique_ptr<QWidget> _window;
    MyDocument* _document = nullptr;
    MyMapViewControllerV2* _controller = nullptr;
    std::vector<std::shared_ptr<MyEditJob>> _jobs;
};

// A waypoint at a view point of the test chart.
std::shared_ptr<MyWayPoint> wayPointAt(QPointF viewPoint, const QString& name);
// A route of waypoints named "<prefix>0", "<prefix>1", ... appended to the flight data.
std::shared_ptr<MyRoute> addRoute(MyFlightData& flightData, std::initializer_list<QPointF> viewPoints,
                                  const QString& prefix = QStringLiteral("P"), unsigned colorIndex = 0);
MyAirportRecordPtr airportAt(const QString& code, QPointF viewPoint);
// The view point of a position.
QPointF viewPointOf(double latitude, double longitude);

} // namespace maptest
