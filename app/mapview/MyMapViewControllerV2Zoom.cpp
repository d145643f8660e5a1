// The map view controller's zoom and position: the zoom level and its commands, scrolling to a position (held back
// while the map is not on screen) and going to a waypoint.
#include "MyMapViewControllerV2.h"

#include "MapViewLog.h"
#include "MyAngleText.h"
#include "MyBeep.h"
#include "MyFlightDataLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyMapViewControllerV2Limits.h"
#include "MyPickResultLayer.h"
#include "MyRect.h"
#include "MyScrollViewAdditions.h"
#include "MyWayPoint.h"
#include "MyZoomInteraction.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

// --- Zoom ---

void MyMapViewControllerV2::setZoomLevel(float zoomLevel)
{
    // Keeps the middle of the visible part in place. Without a view the point is unused, since the
    // other overload then only stores the level.
    const QPointF center = _outletMapView ? _outletMapView->visibleRect().center() : QPointF();
    setZoomLevel(zoomLevel, center);
}

// The zoom commands all end here. The order matters: limit the level, note the centre, change the
// scale, tell the layers, resize the view, and only then scroll.
void MyMapViewControllerV2::setZoomLevel(float zoomLevel, QPointF centerPoint)
{
    // Also rejects NaN and infinity. A level of 0 could never be left again by zooming in, which
    // multiplies it.
    if (!std::isfinite(zoomLevel) || zoomLevel <= 0)
        return;
    // Without a chart there is no size to limit the level by, so it is stored as given.
    if (!_scaleLayer || !_outletMapView) {
        _zoomLevel = zoomLevel;
        return;
    }
    const QSizeF chartSize = _scaleLayer->sublayer()->bounds().size();
    const double largest = std::max(chartSize.width(), chartSize.height());
    // A chart 20,000,000 long at level 1 would exceed the limit of 16,000,000, so the level
    // becomes 0.8. The stored level can therefore be lower than the one asked for.
    if (largest > 0 && zoomLevel * largest > largestViewSize)
        zoomLevel = float(largestViewSize / largest);
    // The centre as a fraction of the bounds, the same place of the chart at any scale.
    const QRectF before = _outletMapView->bounds();
    // Must be taken before setupViewFrameAndBounds changes the bounds. A centre at x 300 in bounds
    // from 0 to 1200 gives 0.25; if the bounds then become 2400 wide, the view is centred on x
    // 600. Bounds without width or height give the middle.
    const QPointF normalized(before.width() != 0 ? (centerPoint.x() - before.x()) / before.width() : 0.5,
                             before.height() != 0 ? (centerPoint.y() - before.y()) / before.height() : 0.5);
    _zoomLevel = zoomLevel;
    _scaleLayer->setScale(QPointF(zoomLevel, zoomLevel));
    // The layers are told after the scale is set, so what they read from the scale layer is
    // already the new scale.
    if (_flightDataLayer)
        _flightDataLayer->geoLayerDidChange();
    if (_pickResultLayer)
        _pickResultLayer->geoLayerDidChange();
    setupViewFrameAndBounds();
    const QRectF after = _outletMapView->bounds();
    // Scroll bars clamp a value to their range, so scrolling before the view had its new size
    // could stop short of the centre.
    _outletMapView->scrollPointToCenter(
        QPointF(after.x() + normalized.x() * after.width(), after.y() + normalized.y() * after.height()));
}

// The smaller ratio lets the whole chart fit: an area of 1000 by 600 and a chart of 4000 by 3000
// give 0.25 and 0.2, so 0.2. The result can exceed 1 for a small chart. With no chart, no scroll
// area or an empty chart it is the current level, which makes zooming to fit change nothing.
float MyMapViewControllerV2::zoomLevelToFit() const
{
    QAbstractScrollArea* area = _outletMapView ? _outletMapView->enclosingScrollArea() : nullptr;
    if (!_scaleLayer || !area)
        return _zoomLevel;
    const QSize content = MyScrollViewAdditions::fullContentSize(area);
    const QSizeF chart = _scaleLayer->sublayer()->bounds().size();
    if (chart.width() <= 0 || chart.height() <= 0)
        return _zoomLevel;
    return float(std::min(content.width() / chart.width(), content.height() / chart.height()));
}

// After a zoom another place of the chart lies under the unmoved mouse, so the last event is
// replayed for the tool to evaluate it again.
void MyMapViewControllerV2::zoomCommandDidRun(bool revalidateToolbar)
{
    if (_outletMapView)
        _outletMapView->handleLastEventAgain();
    if (revalidateToolbar)
        validateToolbarItems();
}

void MyMapViewControllerV2::actionZoomIn(QObject*)
{
    // Capped at 1.0, the level from which validateAction disables this command.
    setZoomLevel(std::min(1.0f, _zoomLevel * zoomStep));
    zoomCommandDidRun(true);
}

void MyMapViewControllerV2::actionZoomOut(QObject*)
{
    setZoomLevel(_zoomLevel / zoomStep);
    zoomCommandDidRun(false);
}

void MyMapViewControllerV2::actionZoomToFit(QObject*)
{
    setZoomLevel(zoomLevelToFit());
    zoomCommandDidRun(true);
}

void MyMapViewControllerV2::actionZoomToActualSize(QObject*)
{
    // At actual size already, rescaling and recentring are skipped, but the follow-up still runs.
    if (_zoomLevel != 1.0f)
        setZoomLevel(1.0f);
    zoomCommandDidRun(true);
}

void MyMapViewControllerV2::actionZoomToRect(QObject* sender)
{
    const auto* zoom = qobject_cast<const MyZoomInteraction*>(sender);
    if (!zoom || !_outletMapView)
        return;
    const QRectF r = zoom->zoomRect();
    // An empty rectangle would make the divisions below divide by zero.
    if (MyIsEmptyRect(r))
        return;
    const QRectF visible = _outletMapView->visibleRect();
    // The smaller factor keeps the whole rectangle visible. A visible part of 800 by 600 and a
    // rectangle of 200 by 100 give 4 and 6, so 4: level 0.2 becomes 0.8, while level 0.5 would
    // become 2 and is capped at 1.
    const double factor = std::min(visible.width() / r.width(), visible.height() / r.height());
    setZoomLevel(float(std::min(1.0, _zoomLevel * factor)), r.center());
}

// --- Position ---

void MyMapViewControllerV2::scrollToLatitude(double latitude, double longitude)
{
    QPointF point;
    // Conversion fails when there is no chart or the chart cannot place the position. Here the
    // user hears a beep; scrollCenterToLatitude only logs.
    if (!_scaleLayer || !_scaleLayer->convertLatitudeLongitudeToPoint(latitude, longitude, point)) {
        MyLog(lcMapView, "%s failed to convert (%s, %s) with georenderer %s",
              "-[MyMapViewControllerV2 scrollToLatitude:longitude:]", MyUtf8(MyLocalizedStringFromRadians(false, latitude)),
              MyUtf8(MyLocalizedStringFromRadians(true, longitude)),
              MyUtf8(_scaleLayer ? _scaleLayer->description() : QStringLiteral("(null)")));
        MyBeep();
        return;
    }
    // Dropped so that a centre held back earlier does not scroll the map away again when it next
    // shows.
    _pendingCenter.reset();
    if (_outletMapView)
        _outletMapView->scrollPointToCenter(point);
}

void MyMapViewControllerV2::scrollCenterToLatitude(double latitude, double longitude)
{
    QPointF point;
    // Checked before the position can be held back, so _pendingCenter receives only positions the
    // chart could convert.
    if (!_scaleLayer || !_scaleLayer->convertLatitudeLongitudeToPoint(latitude, longitude, point)) {
        MyLog(lcMapView, "%s failed to convert (%s, %s)", "-[MyMapViewControllerV2 scrollCenterToLatitude:longitude:]",
              MyUtf8(MyStringFromRadians(false, false, latitude)), MyUtf8(MyStringFromRadians(true, false, longitude)));
        return;
    }
    if (!_outletMapView)
        return;
    // A scroll area that is not on screen has no size yet: the centre waits until it shows.
    QAbstractScrollArea* area = _outletMapView->enclosingScrollArea();
    if (area && !area->viewport()->isVisible()) {
        // Kept as latitude and longitude, not as a point, because the point would be wrong after a
        // zoom in the meantime.
        _pendingCenter = std::pair(latitude, longitude);
        return;
    }
    _pendingCenter.reset();
    _outletMapView->scrollPointToCenter(point);
}

// Runs from a timer, by which time the centre may be used or dropped already. If the area is
// hidden again, scrollCenterToLatitude holds the position back once more.
void MyMapViewControllerV2::applyPendingCenter()
{
    if (!_pendingCenter)
        return;
    const auto [latitude, longitude] = *_pendingCenter;
    scrollCenterToLatitude(latitude, longitude);
}

bool MyMapViewControllerV2::eventFilter(QObject* watched, QEvent* event)
{
    // Waits for the viewport to show or be resized. The zero timer lets the scroll area finish
    // handling the event first, so that its scroll ranges are current. Several events may queue
    // several calls; once one has scrolled, the rest find nothing pending. The event itself is
    // always passed on.
    if (_pendingCenter && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        auto* viewport = qobject_cast<QWidget*>(watched);
        if (viewport && viewport->isVisible())
            QTimer::singleShot(0, this, &MyMapViewControllerV2::applyPendingCenter);
    }
    return MyViewController::eventFilter(watched, event);
}

void MyMapViewControllerV2::computeCenterLatitude(double& latitude, double& longitude) const
{
    // A held back centre is where the map will be once it shows, whereas the visible part of a
    // hidden view says nothing useful.
    if (_pendingCenter) {
        std::tie(latitude, longitude) = *_pendingCenter;
        return;
    }
    const QPointF center = _outletMapView ? _outletMapView->visibleRect().center() : QPointF();
    if (!convertPoint(center, latitude, longitude)) {
        MyLog(lcMapView, "%s failed to convert %s", "-[MyMapViewControllerV2 computeCenterLatitude:longitude:]",
              MyUtf8(MyStringFromPoint(center)));
        // On failure the caller still gets defined values, 0 and 0, and no other sign of the
        // failure.
        latitude = 0;
        longitude = 0;
    }
}

void MyMapViewControllerV2::gotoWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint, bool selectIt)
{
    // Tested before anything changes, so a waypoint outside the chart leaves both the position and
    // the selection as they were.
    if (!wayPoint || !_scaleLayer || !_scaleLayer->containsLatitudeLongitude(wayPoint->latitude(), wayPoint->longitude())) {
        MyBeep();
        return;
    }
    scrollToLatitude(wayPoint->latitude(), wayPoint->longitude());
    if (selectIt && _flightDataLayer) {
        // Cleared first so that the waypoint ends up as the only one selected. The label follows
        // last, when the selection is final.
        _flightDataLayer->unselectAll();
        _flightDataLayer->selectWayPoint(wayPoint);
        updateSelectionLabel();
    }
}
