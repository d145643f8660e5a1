/*
 * Paints the routes of the flight data over the chart from three levels of derived data: projected
 * positions, a polyline and figure per route, and one image of the routes that are not being
 * edited. drawRect checks the image against drawingSignature and the view's geometry, has
 * updateRasterCache renew it when they differ, blends it, then strokes the live routes on top. A
 * live edit changes the model first, then drops what was derived from it. The selection is held
 * twice, as an ordered array and as a set of addresses, and both must change together before the
 * notification goes out.
 */
#include "MyFlightDataLayer.h"

#include "MyColor.h"
#include "MyFlightData.h"
#include "MyFlightDataList.h"
#include "MyMapViewV2.h"
#include "MyRect.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace {

constexpr float symbolNauticalMiles = 4;
// Around the visible area, the raster cache covers this much more, so that small scrolls only blend it anew.
constexpr int rasterCacheMargin = 256;

// Mixes a value into the seed so that the order of the calls counts: the same routes in another
// order give another signature.
void hashCombine(size_t& seed, size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

MyFlightDataLayer::MyFlightDataLayer(std::shared_ptr<MyFlightData> flightData, MyMapViewV2* view,
                                     std::shared_ptr<MyGeoLayer> geoLayer)
    : _flightData(std::move(flightData)), _view(view), _projectionCache(std::move(geoLayer))
{
}

MyFlightDataLayer::~MyFlightDataLayer() = default;

void MyFlightDataLayer::setNeedsDisplay()
{
    // The QPointer reads null when no view was given and also after the view has been destroyed.
    if (_view)
        _view->setNeedsDisplay();
}

// Only makes the raster cache stale. The redraw is a separate request, which
// reconcileSelectedWayPointArray leaves out.
void MyFlightDataLayer::routesDidChange()
{
    ++_drawingVersion;
}

// Only the first live edit of a route raises the version, because that is when the route has to
// leave the image. Further moves in the same gesture do not raise it, so they do not by themselves
// cost a new image.
void MyFlightDataLayer::markLive(const MyRoute& route)
{
    if (_liveRoutes.insert(&route).second)
        routesDidChange();
}

// --- Drawing ---

float MyFlightDataLayer::routeHilitPixelWidth()
{
    // Zero stands for not computed yet; clearCache sets it back to that.
    if (_routeHilitPixelWidth == 0)
        _routeHilitPixelWidth = float(_projectionCache.convertNmToPixel(symbolNauticalMiles));
    return _routeHilitPixelWidth;
}

// Only the number of waypoints is compared with the model, so a waypoint moved in place goes
// unnoticed here unless dropPathOfRoute was called. The reference points into the dictionary and
// ends with the entry.
MyFlightDataLayer::RoutePath& MyFlightDataLayer::bezierPathForRoute(const std::shared_ptr<MyRoute>& route)
{
    const MyWayPointArray& wayPoints = route->wayPointArray();
    auto found = _routeBezierPathDictionary.find(route.get());
    // A route whose waypoints changed without the cache being told is read again rather than misread.
    if (found != _routeBezierPathDictionary.end() && found->second.polyline.size() == qsizetype(wayPoints.size()))
        return found->second;
    RoutePath path;
    // The entry is keyed by the route's address; holding the route keeps that address from passing
    // to another route while the entry exists.
    path.route = route;
    path.polyline.reserve(qsizetype(wayPoints.size()));
    for (const auto& wayPoint : wayPoints)
        path.polyline.append(_projectionCache.locationOfWayPoint(wayPoint));
    // The new entry has no figure yet, so a figure made from the old polyline goes away with the
    // old entry.
    return _routeBezierPathDictionary.insert_or_assign(route.get(), std::move(path)).first->second;
}

// The reference ends when the entry does: a live edit of this route or clearCache makes it dangle.
const QPolygonF& MyFlightDataLayer::polylineOfRoute(const std::shared_ptr<MyRoute>& route)
{
    return bezierPathForRoute(route).polyline;
}

// The figure itself may live on in the raster cache's drawn list, which shares it and needs it as
// the old state at the next update.
void MyFlightDataLayer::dropPathOfRoute(const MyRoute& route)
{
    _routeBezierPathDictionary.erase(&route);
}

// Hashes identities and flags, not coordinates or the selection: changes of those count through
// _drawingVersion. It walks every waypoint of every route at each redraw, so it has to stay cheap.
size_t MyFlightDataLayer::drawingSignature() const
{
    size_t signature = std::hash<uint64_t>()(_drawingVersion);
    for (const auto& route : _flightData->routeArray()) {
        hashCombine(signature, std::hash<const void*>()(route.get()));
        hashCombine(signature, route->editionFlags());
        for (const auto& wayPoint : route->wayPointArray())
            hashCombine(signature, std::hash<const void*>()(wayPoint.get()));
    }
    return signature;
}

void MyFlightDataLayer::drawRect(QPainter& painter, const QRectF& rect)
{
    // Both rectangles are in device coordinates. For a visible part of 800 x 600 at (1000, 1000)
    // in a much larger view, the margin gives an area of 1312 x 1112 at (744, 744), cut to the
    // view where it would stick out. Without a view there is no margin and the area is just what
    // is needed.
    const QTransform transform = painter.transform();
    const qreal ratio = painter.device()->devicePixelRatio();
    QRect needed = transform.mapRect(rect).toAlignedRect();
    QRect area = needed;
    if (_view) {
        const QRect visible = _view->convertToWidgetRect(_view->visibleRect()).toAlignedRect();
        needed &= _view->rect();
        area = (visible | needed).adjusted(-rasterCacheMargin, -rasterCacheMargin, rasterCacheMargin,
                                           rasterCacheMargin) & _view->rect();
    }
    if (needed.isEmpty())
        return;

    RasterCache& cache = _rasterCache;
    // The cached area is tested against needed and not against area, which shifts with every
    // scroll and would make the image stale at once.
    if (!cache.valid || cache.signature != drawingSignature() || cache.transform != transform
        || cache.image.devicePixelRatio() != ratio || !cache.area.contains(needed) || cache.w != routeHilitPixelWidth())
        updateRasterCache(area, needed, transform, ratio);

    // The image is already in device coordinates, so the painter's transform must not apply to it
    // a second time. The live routes below need that transform back.
    painter.save();
    painter.resetTransform();
    painter.drawImage(cache.area.topLeft(), cache.image);
    painter.restore();
    // Live routes lie above all others here, whatever their place in the route order. This test
    // and the one in routesToCache are complementary, so that each visible route is drawn once.
    for (const auto& route : _flightData->routeArray()) {
        if (!route->isHidden() && _liveRoutes.contains(route.get()))
            drawRoute(painter, needed, route);
    }
}

std::vector<MyRouteToDraw> MyFlightDataLayer::routesToCache()
{
    std::vector<MyRouteToDraw> routes;
    for (const auto& route : _flightData->routeArray()) {
        if (!route->isHidden() && !_liveRoutes.contains(route.get()))
            routes.push_back(routeToDraw(route));
    }
    return routes;
}

void MyFlightDataLayer::updateRasterCache(const QRect& area, const QRect& needed, const QTransform& transform, qreal ratio)
{
    RasterCache& cache = _rasterCache;
    const float w = routeHilitPixelWidth();
    std::vector<MyRouteToDraw> routes = routesToCache();
    // Where only the routes changed (a click, a job, the start or end of a gesture), only the pixels of what
    // changed are drawn again; after a zoom or a scroll beyond the cache, all of them.
    std::optional<std::vector<QRectF>> changed;
    // A partial update keeps the image's area, scale and symbol width, so all of them must still
    // fit; otherwise changed stays empty and the whole image is drawn.
    if (cache.valid && cache.transform == transform && cache.image.devicePixelRatio() == ratio && cache.w == w
        && cache.area.contains(needed))
        changed = MyRouteDrawing::changedAreas(cache.drawn, routes, w);
    if (changed) {
        // toCache leads from view points to points of the image, toDevice further to its pixels.
        // With the area at (744, 744) and a ratio of 2, a point that the transform puts at (1000,
        // 800) becomes (256, 56), then pixel (512, 112).
        const QTransform toCache = transform * QTransform::fromTranslate(-cache.area.x(), -cache.area.y());
        const QTransform toDevice = toCache * QTransform::fromScale(ratio, ratio);
        QRegion dirty;
        for (const QRectF& viewRect : *changed)
            dirty += toDevice.mapRect(viewRect).toAlignedRect().adjusted(-1, -1, 1, 1) & cache.image.rect();
        // A few parts at most: a symbol reaching several parts is stroked once for each.
        const QList<QRect> parts = dirty.rectCount() > 4 ? QList<QRect> {dirty.boundingRect()}
                                                         : QList<QRect>(dirty.begin(), dirty.end());
        for (const QRect& part : parts) {
            QPainter clear(&cache.image);
            clear.setCompositionMode(QPainter::CompositionMode_Source);
            clear.fillRect(part, Qt::transparent);
            clear.end();
            MyRouteDrawing::drawRoutesInBands(cache.image, toCache, routes, w, part);
        }
    } else {
        cache.area = area;
        cache.transform = transform;
        // The buffer is kept while its pixel size stays the same, so it may still hold the
        // previous drawing, and a new QImage starts uninitialised. The fill below is needed in
        // both cases.
        if (cache.image.size() != area.size() * ratio)
            cache.image = QImage(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        cache.image.setDevicePixelRatio(ratio);
        cache.image.fill(Qt::transparent);
        MyRouteDrawing::drawRoutesInBands(cache.image, transform * QTransform::fromTranslate(-area.x(), -area.y()),
                                          routes, w, cache.image.rect());
    }
    cache.w = w;
    // Becomes the old state for the next comparison. It is moved only here because both branches
    // above still read the list.
    cache.drawn = std::move(routes);
    cache.signature = drawingSignature();
    cache.valid = true;
}

// The figure is made once and stays with the path, so an unchanged route hands out the same one
// each time. It depends on w, which is why clearCache drops the paths and w together.
MyRouteToDraw MyFlightDataLayer::routeToDraw(const std::shared_ptr<MyRoute>& route)
{
    const float w = routeHilitPixelWidth();
    RoutePath& path = bezierPathForRoute(route);
    if (!path.figure)
        path.figure = std::make_shared<const MyRouteFigure>(path.polyline, w);
    MyRouteToDraw toDraw {route.get(), path.figure, MyColor::routeHilitColorForIndex(route->colorIndex()), {}};
    const MyWayPointArray& wayPoints = route->wayPointArray();
    for (size_t i = 0; i < wayPoints.size(); ++i) {
        // bezierPathForRoute has just ensured as many points as waypoints, so the index is in
        // range.
        if (_selectedWayPointSet.contains(wayPoints[i].get()))
            toDraw.handles.push_back(path.polyline.at(qsizetype(i)));
    }
    return toDraw;
}

// The direct way without the image, for live routes. After a moved waypoint the figure is built
// anew, since the move dropped the path.
void MyFlightDataLayer::drawRoute(QPainter& painter, const QRect& deviceRect, const std::shared_ptr<MyRoute>& route)
{
    const MyRouteToDraw toDraw = routeToDraw(route);
    MyRouteDrawing::drawRoute(painter, deviceRect, *toDraw.figure, toDraw.bandColor, toDraw.handles,
                              routeHilitPixelWidth());
}

// --- Caches ---

void MyFlightDataLayer::geoLayerDidChange()
{
    clearCache();
}

// Also ends any live edit: the edited routes go back into the image at the next redraw. The
// selection stays as it is.
void MyFlightDataLayer::clearCache()
{
    _routeBezierPathDictionary.clear();
    _routeHilitPixelWidth = 0;
    _projectionCache.clearCache();
    _liveRoutes.clear();
    routesDidChange();
    setNeedsDisplay();
}

// --- Selection ---

void MyFlightDataLayer::selectAll()
{
    _selectedWayPointArray.clear();
    _selectedWayPointSet.clear();
    for (const auto& route : _flightData->routeArray()) {
        if (route->isHidden())
            continue;
        for (const auto& wayPoint : route->wayPointArray()) {
            // The insertion fails for a waypoint that is already in the set, which keeps the array
            // free of duplicates.
            if (_selectedWayPointSet.insert(wayPoint.get()).second)
                _selectedWayPointArray.push_back(wayPoint);
        }
    }
    routesDidChange();
    setNeedsDisplay();
    postNotification();
}

void MyFlightDataLayer::unselectAll()
{
    // With nothing selected there is neither a redraw nor a notification.
    if (_selectedWayPointArray.empty())
        return;
    _selectedWayPointArray.clear();
    _selectedWayPointSet.clear();
    routesDidChange();
    setNeedsDisplay();
    postNotification();
}

// The array owns the waypoints while the set holds bare addresses, so an address must not stay in
// the set once the array has let go of it. A null or already selected waypoint changes nothing and
// notifies nobody.
void MyFlightDataLayer::selectWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint)
{
    if (!wayPoint || !_selectedWayPointSet.insert(wayPoint.get()).second)
        return;
    _selectedWayPointArray.push_back(wayPoint);
    routesDidChange();
    setNeedsDisplay();
    postNotification();
}

void MyFlightDataLayer::unselectWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint)
{
    if (!wayPoint || !_selectedWayPointSet.erase(wayPoint.get()))
        return;
    MyRemoveIdentical(_selectedWayPointArray, wayPoint.get());
    routesDidChange();
    setNeedsDisplay();
    postNotification();
}

bool MyFlightDataLayer::isSelectedWayPoint(const MyWayPoint& wayPoint) const
{
    return _selectedWayPointSet.contains(&wayPoint);
}

// Waypoints without a route are passed over. Each route must be held by a shared_ptr for
// shared_from_this to work.
MyRouteSet MyFlightDataLayer::selectedRouteSet() const
{
    MyRouteSet routes;
    for (const auto& wayPoint : _selectedWayPointArray) {
        if (MyRoute* route = wayPoint->route())
            routes.insert(route->shared_from_this());
    }
    return routes;
}

// While no route has been seen, color is -1. Colour indexes 2, 2 and 5 set it to 2, keep it, then
// return -1 at the 5.
int MyFlightDataLayer::selectedColor() const
{
    int color = -1;
    for (const auto& wayPoint : _selectedWayPointArray) {
        const MyRoute* route = wayPoint->route();
        if (!route)
            continue;
        const int index = int(route->colorIndex());
        if (color == -1)
            color = index;
        else if (color != index)
            return -1;
    }
    return color;
}

int MyFlightDataLayer::selectableWayPointCount() const
{
    int count = 0;
    for (const auto& route : _flightData->routeArray()) {
        if (!route->isHidden())
            count += int(route->wayPointArray().size());
    }
    return count;
}

// For a route of five waypoints, five selected leave 0 and give the route, four leave 1 and give
// nothing, three leave 2 and give those three waypoints. The subtraction is unsigned and relies on
// a selection without duplicates. Both sets are added to, not emptied first.
void MyFlightDataLayer::searchDeletableRouteSet(MyRouteSet& routeSet, MyWayPointSet& wayPointSet) const
{
    std::unordered_map<MyRoute*, MyWayPointArray> selectedByRoute;
    for (const auto& wayPoint : _selectedWayPointArray) {
        if (MyRoute* route = wayPoint->route())
            selectedByRoute[route].push_back(wayPoint);
    }
    for (auto& [route, selected] : selectedByRoute) {
        const size_t remaining = route->wayPointArray().size() - selected.size();
        if (remaining == 0)
            routeSet.insert(route->shared_from_this());
        else if (remaining >= 2)
            wayPointSet.insert(selected.begin(), selected.end());
    }
}

// A whole route counts as one: a fully selected route and three waypoints of another make 4.
int MyFlightDataLayer::deletableCount() const
{
    MyRouteSet routes;
    MyWayPointSet wayPoints;
    searchDeletableRouteSet(routes, wayPoints);
    return int(routes.size() + wayPoints.size());
}

void MyFlightDataLayer::reconcileSelectedWayPointArray()
{
    std::erase_if(_selectedWayPointArray, [this](const std::shared_ptr<MyWayPoint>& wayPoint) {
        const MyRoute* route = wayPoint->route();
        const bool invalid = !route || !route->flightData() || route->isHidden();
        // The address leaves the set in the same pass, so that both agree when the notification
        // goes out.
        if (invalid)
            _selectedWayPointSet.erase(wayPoint.get());
        return invalid;
    });
    routesDidChange();
    postNotification();
}

// --- Live edits ---

void MyFlightDataLayer::moveWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint, double latitude, double longitude)
{
    setNeedsDisplay();
    wayPoint->setLatitude(latitude);
    wayPoint->setLongitude(longitude);
    // Has to follow the setters, or the old position could be projected and cached again. The
    // polyline must go too, because the waypoint count is unchanged and bezierPathForRoute would
    // keep it.
    _projectionCache.clearCacheAtWayPoint(*wayPoint);
    if (const MyRoute* route = wayPoint->route()) {
        dropPathOfRoute(*route);
        markLive(*route);
    }
    setNeedsDisplay();
}

void MyFlightDataLayer::removeWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint)
{
    setNeedsDisplay();
    // Read before the removal, which cuts the waypoint off from its route. A selected waypoint
    // stays in the selection until reconcileSelectedWayPointArray drops it.
    const MyRoute* route = wayPoint->route();
    wayPoint->removeFromRoute();
    _projectionCache.clearCacheAtWayPoint(*wayPoint);
    if (route) {
        dropPathOfRoute(*route);
        markLive(*route);
    }
    setNeedsDisplay();
}

void MyFlightDataLayer::removeRoute(const std::shared_ptr<MyRoute>& route)
{
    setNeedsDisplay();
    route->removeFromFlightData();
    _projectionCache.clearCacheAtRoute(*route);
    dropPathOfRoute(*route);
    // A removed route is no longer drawn, so it is taken out of the live set instead of being
    // marked. A bare address left there could later match another route.
    _liveRoutes.erase(route.get());
    routesDidChange();
    setNeedsDisplay();
}

void MyFlightDataLayer::insertWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint, const std::shared_ptr<MyRoute>& route,
                                       uint64_t index)
{
    setNeedsDisplay();
    wayPoint->addToRoute(*route, index);
    _projectionCache.clearCacheAtWayPoint(*wayPoint);
    // The count alone does not reveal every change: one waypoint removed and another inserted
    // between two reads leave it equal.
    dropPathOfRoute(*route);
    markLive(*route);
    setNeedsDisplay();
}

void MyFlightDataLayer::insertRoute(const std::shared_ptr<MyRoute>& route)
{
    setNeedsDisplay();
    route->addToFlightData(*_flightData);
    _projectionCache.clearCacheAtRoute(*route);
    dropPathOfRoute(*route);
    // As a live route it is drawn above the others and stays out of the image until endLiveEdits.
    markLive(*route);
    setNeedsDisplay();
}

void MyFlightDataLayer::setNeedsDisplayAtRoute(const MyRoute&)
{
    // The route is ignored and the raster cache is not made stale; this only asks the view to
    // redraw.
    setNeedsDisplay();
}

// Without a live route nothing is out of place, so the image stays valid and no redraw is
// requested.
void MyFlightDataLayer::endLiveEdits()
{
    if (_liveRoutes.empty())
        return;
    _liveRoutes.clear();
    routesDidChange();
    setNeedsDisplay();
}

// --- Positions ---

QPointF MyFlightDataLayer::locationOfWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint)
{
    return _projectionCache.locationOfWayPoint(wayPoint);
}

QPointF MyFlightDataLayer::locationOfNavAid(const std::shared_ptr<const MyNavAidRecord>& record)
{
    return _projectionCache.locationOfNavAid(record);
}

const std::vector<QPointF>& MyFlightDataLayer::locationsOfAirports(
    const std::shared_ptr<const MyAirportRecordArray>& records)
{
    return _projectionCache.locationsOfAirports(records);
}

const std::vector<QPointF>& MyFlightDataLayer::locationsOfNavAids(
    const std::shared_ptr<const MyNavAidRecordArray>& records)
{
    return _projectionCache.locationsOfNavAids(records);
}

bool MyFlightDataLayer::convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point) const
{
    return _projectionCache.convertLatitudeLongitudeToPoint(latitude, longitude, point);
}

bool MyFlightDataLayer::convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude) const
{
    return _projectionCache.convertPointToLatitudeLongitude(point, latitude, longitude);
}

double MyFlightDataLayer::convertNmToPixel(double nm) const
{
    return _projectionCache.convertNmToPixel(nm);
}

// Directly connected receivers run inside the emit, so callers bring array, set and version up to
// date first.
void MyFlightDataLayer::postNotification()
{
    emit flightDataLayerNotification(this);
}
