#pragma once
// The routes of one flight data set drawn over one chart layer in one map view, the map's waypoint selection,
// the live model changes that mouse gestures make while they run (no edit jobs), and the cached view positions
// and polylines that drawing and picking read at every mouse movement.
//
// Symbols are sized from w, the pixel length of 4 NM on the chart layer. Caches hold for one zoom level and one
// state of the flight data: the map view controller calls geoLayerDidChange after a zoom and clearCache after a
// job that moves, inserts or removes waypoints or routes; the live edits drop exactly what they change.
//
// The drawn routes are also kept as an image of the visible area (with a margin), laid over the chart at each
// redraw while nothing in them changed: the redraws that follow the mouse cost one blend. A route changed live by
// a gesture is left out of that image and drawn over it at each redraw until the gesture ends. After any change
// the layer makes or is told of, and when the routes' list, order, waypoints, colours or hidden flags differ from
// those it shows, the image is brought up to date: only where its routes changed (the pieces of a moved waypoint,
// a handle, a route come or gone) when the zoom and the part of the view it covers are the same, wholly otherwise,
// in bands drawn on several threads.
// Main thread only.
#include "MyFlightDataTypes.h"
#include "MyMapViewV2.h"
#include "MyProjectionCache.h"
#include "MyRouteDrawing.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

class QPainter;
class MyGeoLayer;

class MyFlightDataLayer : public QObject {
    Q_OBJECT
public:
    // Empty selection, empty caches. The view, which receives every redraw request, may be none.
    MyFlightDataLayer(std::shared_ptr<MyFlightData> flightData, MyMapViewV2* view, std::shared_ptr<MyGeoLayer> geoLayer);
    ~MyFlightDataLayer() override;

    const std::shared_ptr<MyFlightData>& flightData() const { return _flightData; }
    MyMapViewV2* view() const { return _view; }

    // Every route that is not hidden, in route order, whatever the rectangle (it only spares the routes that lie
    // wholly outside it).
    void drawRect(QPainter& painter, const QRectF& rect);

    void geoLayerDidChange();
    // Drops every cached polyline and position and w; the whole view is redrawn.
    void clearCache();

    // --- Selection: every change redraws the view and posts the notification ---
    // Every waypoint of the visible routes, in route and waypoint order (notifies even when nothing changed).
    void selectAll();
    void unselectAll();
    void selectWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint);
    void unselectWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint);
    bool isSelectedWayPoint(const MyWayPoint& wayPoint) const;
    // In the order of selection, without duplicates.
    const MyWayPointArray& selectedWayPointArray() const { return _selectedWayPointArray; }
    MyRouteSet selectedRouteSet() const;
    // The colour index shared by the routes of the selection; -1 when empty or when they differ.
    int selectedColor() const;
    // The number of waypoints in the routes that are not hidden.
    int selectableWayPointCount() const;
    // What a deletion of the selection removes: whole routes (all of their waypoints selected) and waypoints
    // (of routes that keep at least two). A route that would keep one waypoint gives nothing.
    void searchDeletableRouteSet(MyRouteSet& routeSet, MyWayPointSet& wayPointSet) const;
    int deletableCount() const;
    // Drops selected waypoints whose route is gone, detached or hidden; notifies, does not redraw.
    void reconcileSelectedWayPointArray();

    // --- Live edits of a gesture (model setters, no job) ---
    void moveWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint, double latitude, double longitude);
    void removeWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint);
    void removeRoute(const std::shared_ptr<MyRoute>& route);
    // A waypoint put into a route at an index (the not-found marker appends), and a route appended to the flight
    // data: the temporary objects of an insertion and of a route being drawn.
    void insertWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint, const std::shared_ptr<MyRoute>& route,
                        uint64_t index);
    void insertRoute(const std::shared_ptr<MyRoute>& route);
    void setNeedsDisplayAtRoute(const MyRoute& route);
    // The gesture that made the live edits is over, with a job or without one (Escape, a drag back into the dead
    // zone, an insertion dropped onto a leg's end): the routes it changed are drawn in their order again.
    void endLiveEdits();

    // --- Positions ---
    QPointF locationOfWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint);
    QPointF locationOfNavAid(const std::shared_ptr<const MyNavAidRecord>& record);
    const std::vector<QPointF>& locationsOfAirports(const std::shared_ptr<const MyAirportRecordArray>& records);
    const std::vector<QPointF>& locationsOfNavAids(const std::shared_ptr<const MyNavAidRecordArray>& records);
    bool convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point) const;
    bool convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude) const;
    double convertNmToPixel(double nm) const;

    // The cached polyline of a route: the view positions of its waypoints, index for index.
    const QPolygonF& polylineOfRoute(const std::shared_ptr<MyRoute>& route);
    // w, computed at the first use after creation or clearCache.
    float routeHilitPixelWidth();

    // Posts MyFlightDataLayerNotification.
    void postNotification();

signals:
    // MyFlightDataLayerNotification: at every change of the selection; object the layer.
    void flightDataLayerNotification(MyFlightDataLayer* object);

private:
    struct RoutePath {
        std::shared_ptr<MyRoute> route;
        QPolygonF polyline;
        std::shared_ptr<const MyRouteFigure> figure; // made at the first drawing
    };
    struct RasterCache {
        QImage image;         // the routes over transparency
        QRect area;           // what it covers, in device coordinates
        QTransform transform; // view points to device coordinates when it was drawn
        float w = 0;          // the symbol width it was drawn with
        size_t signature = 0;
        bool valid = false;
        std::vector<MyRouteToDraw> drawn; // what it shows, in drawing order
    };

    RoutePath& bezierPathForRoute(const std::shared_ptr<MyRoute>& route);
    void dropPathOfRoute(const MyRoute& route);
    void setNeedsDisplay();
    // Something drawn changed: the raster cache is drawn again at the next redraw.
    void routesDidChange();
    void markLive(const MyRoute& route);
    size_t drawingSignature() const;
    // The routes that the raster cache shows: those not hidden and not edited live, in route order.
    std::vector<MyRouteToDraw> routesToCache();
    // Draws the whole raster cache again, or only where its routes changed.
    void updateRasterCache(const QRect& area, const QRect& needed, const QTransform& transform, qreal ratio);
    // What drawing the route reads, its figure made first when needed.
    MyRouteToDraw routeToDraw(const std::shared_ptr<MyRoute>& route);
    void drawRoute(QPainter& painter, const QRect& deviceRect, const std::shared_ptr<MyRoute>& route);

    std::shared_ptr<MyFlightData> _flightData;
    QPointer<MyMapViewV2> _view;
    MyProjectionCache _projectionCache;
    MyWayPointArray _selectedWayPointArray;
    std::unordered_set<const MyWayPoint*> _selectedWayPointSet; // the array's members, for quick tests
    std::unordered_map<const MyRoute*, RoutePath> _routeBezierPathDictionary;
    float _routeHilitPixelWidth = 0;
    std::unordered_set<const MyRoute*> _liveRoutes;
    uint64_t _drawingVersion = 0;
    RasterCache _rasterCache;
};
