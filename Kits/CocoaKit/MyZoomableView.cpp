/*
 * Keeps a zoom factor, a bounds rectangle and the widget's size in step, and converts between
 * widget, zoomed and unzoomed points. A zoom change has a fixed order: the delegate is told, the
 * mouse points are unzoomed with the old transform, the geometry is rebuilt from unzoomed
 * rectangles, the view scrolls back to its focus, and the points are zoomed with the new
 * transform. Painting and mouse tracking share one mapping through the bounds. Menu ticks, zoom to
 * fit and window frames compare the view with the room its scroll area gives.
 */
#include "MyZoomableView.h"

#include "CocoaKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyGeometry.h"
#include "MyPrecondition.h"
#include "MyRect.h"
#include "MyScrollViewAdditions.h"
#include "MyViewAdditions.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

MyZoomableView::MyZoomableView(const QRect& frame, QWidget* parent)
    : QWidget(parent), _bounds(0, 0, frame.width(), frame.height())
{
    setGeometry(frame);
    // Qt then does not erase the background, so the delegate must cover the whole rectangle it is
    // given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    updateTransforms();
}

void MyZoomableView::setDelegate(MyZoomableViewDelegate* delegate)
{
    _delegate = delegate;
    update();
}

void MyZoomableView::setFlipped(bool flipped)
{
    _flipped = flipped;
    update();
}

void MyZoomableView::updateTransforms()
{
    MY_PRECONDITION(_zoom > 0.0);
    // Both transforms must change together, or unzooming would no longer undo zooming; a zoom
    // above 0 keeps the scale invertible.
    _zoomTransform = QTransform::fromScale(_zoom, _zoom);
    _unzoomTransform = _zoomTransform.inverted();
}

void MyZoomableView::setZoom(float zoom)
{
    setZoom(zoom, visibleRect().center());
}

void MyZoomableView::setZoom(float zoom, QPointF focusPoint)
{
    MY_PRECONDITION(zoom > 0.0);
    // Clamped before the comparison, so a zoom-in at the maximum returns here and the delegate
    // hears nothing.
    zoom = std::clamp(zoom, minimumZoom, maximumZoom);
    if (zoom == _zoom)
        return;
    zoomWillChange();
    // What depends on the old zoom is taken before it changes: the focus as a window point and as
    // a drawing point, and both rectangles in the drawing's units.
    const QPointF windowFocus = mapTo(window(), convertToWidget(focusPoint));
    const QPointF unzoomedFocus = unzoomPoint(focusPoint);
    const QRectF unzoomedFrameBefore = unzoomedFrame();
    const QRectF unzoomedBoundsBefore = unzoomedBounds();

    _zoom = zoom;
    updateTransforms();
    setUnzoomedFrame(unzoomedFrameBefore);
    // The bounds come last because resizing for the frame can overwrite their size through
    // resizeEvent; the widget ends with the size set here.
    setUnzoomedBounds(unzoomedBoundsBefore);
    update();

    // The focus, now at p under the same window point, must come back under it.
    const QPointF p = convertFromWidget(mapFrom(window(), windowFocus));
    const QPointF z = zoomPoint(unzoomedFocus);
    // Going from zoom 1 to 1.5, a focus at 100 moves to 150; if the window point now shows 100,
    // the visible origin must move by 50.
    scrollPoint(visibleRect().topLeft() + (z - p));
    zoomDidChange();
}

void MyZoomableView::zoomWillChange()
{
    if (_delegate)
        _delegate->zoomableViewWillChangeZoom(*this);
    // Held in the drawing's units until zoomDidChange, so each point stays on the same spot of the
    // drawing: 40 at zoom 2 is kept as 20 and becomes 60 at zoom 3. The transform must still be
    // the old one here.
    _current = unzoomPoint(_current);
    _last = unzoomPoint(_last);
    _down = unzoomPoint(_down);
}

void MyZoomableView::zoomDidChange()
{
    _current = zoomPoint(_current);
    _last = zoomPoint(_last);
    _down = zoomPoint(_down);
    if (_delegate)
        _delegate->zoomableViewDidChangeZoom(*this);
}

QPointF MyZoomableView::zoomPoint(QPointF point) const
{
    return _zoomTransform.map(point);
}

QPointF MyZoomableView::unzoomPoint(QPointF point) const
{
    return _unzoomTransform.map(point);
}

QSizeF MyZoomableView::zoomSize(QSizeF size) const
{
    return MyAffineTransformAdditions::transformSize(_zoomTransform, size);
}

QSizeF MyZoomableView::unzoomSize(QSizeF size) const
{
    return MyAffineTransformAdditions::transformSize(_unzoomTransform, size);
}

QRectF MyZoomableView::zoomRect(const QRectF& rect) const
{
    return MyAffineTransformAdditions::transformRect(_zoomTransform, rect);
}

QRectF MyZoomableView::unzoomRect(const QRectF& rect) const
{
    return MyAffineTransformAdditions::transformRect(_unzoomTransform, rect);
}

QRectF MyZoomableView::unzoomedFrame() const
{
    return unzoomRect(QRectF(geometry()));
}

void MyZoomableView::setUnzoomedFrame(const QRectF& rect)
{
    const QRect frame = MyIntegralRect(zoomRect(rect)).toRect();
    if (enclosingScrollArea())
        resize(frame.size()); // the scroll area places the view
    else
        setGeometry(frame);
    update();
}

QRectF MyZoomableView::unzoomedBounds() const
{
    return unzoomRect(_bounds);
}

void MyZoomableView::setUnzoomedBounds(const QRectF& rect)
{
    _bounds = MyIntegralRect(zoomRect(rect));
    // Whole units let the widget take exactly this size; with a fraction, resizeEvent would write
    // a rounded size back into the bounds.
    resize(_bounds.size().toSize());
    update();
}

QPointF MyZoomableView::convertFromWidget(QPointF point) const
{
    // With bounds at (0, 0) and 300 high, widget y 0 is view y 300 unless the view is flipped, and
    // widget y 300 is view y 0.
    return QPointF(_bounds.x() + point.x(),
                   _flipped ? _bounds.y() + point.y() : _bounds.y() + _bounds.height() - point.y());
}

QPointF MyZoomableView::convertToWidget(QPointF point) const
{
    // Unflipped, y uses the same formula as convertFromWidget: subtracting from the top edge twice
    // gives the point back.
    return QPointF(point.x() - _bounds.x(),
                   _flipped ? point.y() - _bounds.y() : _bounds.y() + _bounds.height() - point.y());
}

QRectF MyZoomableView::visibleRect() const
{
    QRect shown = rect();
    if (const QAbstractScrollArea* scrollArea = enclosingScrollArea()) {
        const QWidget* viewport = scrollArea->viewport();
        // The viewport must be brought into widget points before the cut; mapFrom requires it to
        // be an ancestor of this view.
        shown = shown.intersected(QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size()));
    }
    // An unflipped rectangle starts at its lower edge: in bounds at 0 and 300 high, a part at
    // widget y 50 and 100 high starts at view y 150.
    const double y = _flipped ? _bounds.y() + shown.y() : _bounds.y() + _bounds.height() - (shown.y() + shown.height());
    return QRectF(_bounds.x() + shown.x(), y, shown.width(), shown.height());
}

void MyZoomableView::scrollPoint(QPointF point)
{
    QAbstractScrollArea* scrollArea = enclosingScrollArea();
    if (!scrollArea)
        return;
    const QRectF visible = visibleRect();
    // Both the current and the wanted visible rectangles by their top-left corners in widget points.
    const QPointF wanted = convertToWidget(point) - QPointF(0, _flipped ? 0 : visible.height());
    const QPointF current = convertToWidget(visible.topLeft()) - QPointF(0, _flipped ? 0 : visible.height());
    // In an unflipped view, raising the origin from 100 to 150 gives a y delta of -50, so the
    // vertical bar moves back.
    const QPointF delta = wanted - current;
    // One scroll bar unit is taken as one pixel. The bar holds the value within its range, so near
    // an edge of the drawing the focus may not return fully under its window point.
    scrollArea->horizontalScrollBar()->setValue(scrollArea->horizontalScrollBar()->value() + qRound(delta.x()));
    scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->value() + qRound(delta.y()));
}

void MyZoomableView::updateMouseLocation(const QMouseEvent& event, float snapDistance)
{
    // Saved before the update, so last and current are one event apart.
    _last = _current;
    // Taken through the window, so the event may have been delivered to another widget of the same
    // window.
    _raw = convertFromWidget(mapFrom(window(), event.scenePosition()));
    // With the default distance of 0 nothing snaps, as no distance is below 0.
    if (snapDistance > MyPointDistance(_down, _raw)) {
        MyLog(lcCocoaKit, "%s is snapping", "-[MyZoomableView updateMouseLocation:snapDistance:]");
        _current = _down;
    } else {
        _current = _raw;
    }
    // The snap has been applied by now: a press closer to the old down point than the snap
    // distance leaves it where it was, and a farther press moves it.
    if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton)
        _down = _current;
}

float MyZoomableView::zoomToFitSize(QSizeF size) const
{
    const QSizeF frame = unzoomedFrame().size();
    // Nothing to fit, or no room to fit it in (a scroll area no larger than its frame and scroll bars): no zoom
    // fits, so the zoom stays.
    if (frame.width() <= 0 || frame.height() <= 0 || size.width() <= 0 || size.height() <= 0)
        return _zoom;
    // The smaller ratio lets both sides fit: an unzoomed frame of 200 by 100 in 400 by 300 gives 2
    // and 3, so the zoom is 2. It is a zoom from full size, not a factor on the current one.
    const float fit = std::min(float(size.width() / frame.width()), float(size.height() / frame.height()));
    return std::clamp(fit, minimumZoom, maximumZoom);
}

float MyZoomableView::zoomToFitEnclosingScrollView() const
{
    const QAbstractScrollArea* scrollArea = enclosingScrollArea();
    return scrollArea ? zoomToFitSize(QSizeF(MyScrollViewAdditions::fullContentSize(scrollArea))) : 1.0f;
}

void MyZoomableView::actionZoomIn()
{
    setZoom(_zoom * 1.5f);
}

void MyZoomableView::actionZoomOut()
{
    setZoom(_zoom / 1.5f);
}

void MyZoomableView::actionZoomTo1()
{
    if (_zoom != 1.0f)
        setZoom(1.0f);
}

void MyZoomableView::actionZoomToFit()
{
    if (!fillsEnclosingScrollView())
        setZoom(zoomToFitEnclosingScrollView());
}

bool MyZoomableView::validateMenuItem(QAction* item, MyZoomableViewAction action)
{
    const bool valid = _delegate ? _delegate->zoomableViewValidateAction(*this, action) : true;
    // The ticks show the zoom's state, so they are set even when the delegate refuses the command.
    if (action == MyZoomableViewAction::ZoomTo1) {
        item->setCheckable(true);
        item->setChecked(_zoom == 1.0f);
    } else if (action == MyZoomableViewAction::ZoomToFit) {
        item->setCheckable(true);
        item->setChecked(fillsEnclosingScrollView());
    }
    return valid;
}

QRect MyZoomableView::preferredWindowFrame() const
{
    return MyViewAdditions::preferredWindowFrame(this);
}

QRect MyZoomableView::windowWillUseStandardFrame(const QRect& defaultFrame)
{
    const QRect& d = defaultFrame;
    QRect p = preferredWindowFrame();
    if (d.width() > p.width() && d.height() > p.height()) {
        // Grow the zoom to use the room left, never beyond 1.
        const QSizeF view = size();
        // The factor is the view's width plus the spare width, over the view's width, with one
        // pixel held back as slack for outward rounding. A view 400 wide with 201 to spare gives
        // 1.5; at zoom 0.5 that asks for 0.75, if the height allows as much.
        const float fx = float((d.width() - p.width() + view.width() - 1) / view.width());
        const float fy = float((d.height() - p.height() + view.height() - 1) / view.height());
        const float zoom = std::min(std::min(fx, fy) * _zoom, 1.0f);
        // A view already beyond 1 fails this test and keeps its zoom, so this step never zooms
        // out.
        if (zoom > _zoom) {
            setZoom(zoom);
            // The zoom has resized the view, so the frame computed before no longer fits it.
            p = preferredWindowFrame();
        }
    }
    // Edges as exclusive coordinates; y grows downwards on the screen.
    if (p.x() + p.width() > d.x() + d.width())
        p.moveLeft(d.x() + d.width() - p.width());
    // Unlike the right edge, which is pulled in just far enough, a frame past the bottom goes to
    // the top: 500 high at y 400 in a default frame from 0 to 800 ends at y 0, not 300.
    if (p.y() + p.height() > d.y() + d.height()) {
        p.moveTop(d.y());
        if (p.height() > d.height()) // still past the bottom: cut there rather than leave the screen
            p.setHeight(d.height());
    }
    // A frame wider than the default one was pushed past the left edge above and loses that excess
    // here.
    if (p.x() < d.x()) {
        p.setWidth(p.width() - (d.x() - p.x()));
        p.moveLeft(d.x());
    }
    if (p.y() < d.y()) {
        p.setHeight(p.height() - (d.y() - p.y()));
        p.moveTop(d.y());
    }
    return p;
}

void MyZoomableView::resetCursorRects()
{
    if (_delegate)
        _delegate->zoomableViewResetCursorRects(*this);
}

void MyZoomableView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The rectangle's origin is the corner with the smallest y in view points: the dirty area's
    // top edge when flipped, its bottom edge otherwise.
    const QPointF corner = convertFromWidget(QPointF(dirty.x(), _flipped ? dirty.y() : dirty.y() + dirty.height()));
    const QRectF rect(corner, QSizeF(dirty.size()));
    // The mapping of convertToWidget as a matrix. The two must stay in step, or drawing and mouse
    // positions would part.
    painter.setTransform(QTransform(1, 0, 0, _flipped ? 1 : -1, -_bounds.x(),
                                    _flipped ? -_bounds.y() : _bounds.y() + _bounds.height()));
    if (_delegate) {
        _delegate->zoomableViewDrawRect(*this, painter, rect);
    } else {
        painter.fillRect(rect, Qt::white);
        MyLog(lcCocoaKit, "%s _delegate is nil", "-[MyZoomableView drawRect:]");
    }
}

void MyZoomableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the size follows the widget; the origin and the zoom stay, so a resize from outside
    // changes how much of the drawing the bounds cover.
    _bounds.setSize(QSizeF(event->size()));
    // Asked after the bounds are updated, so the delegate can place its cursor areas by the new
    // size.
    resetCursorRects();
}

QAbstractScrollArea* MyZoomableView::enclosingScrollArea() const
{
    // The search goes beyond the direct parent because a view shown in a scroll area sits inside
    // its viewport.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(w))
            return scrollArea;
    return nullptr;
}

bool MyZoomableView::fillsEnclosingScrollView() const
{
    const QAbstractScrollArea* scrollArea = enclosingScrollArea();
    // False outside a scroll area, where zoom to fit therefore goes on and sets the zoom to 1.
    return scrollArea && size() == MyScrollViewAdditions::fullContentSize(scrollArea);
}
