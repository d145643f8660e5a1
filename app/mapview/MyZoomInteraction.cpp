/*
 * Keeps one drag as a rectangle in view points, spanned by the fixed start point and the latest
 * mouse point. Each update stores the new rectangle and asks for repaints, and the drawing shows
 * what is stored. The end and the cancellation share their clean-up, which empties the rectangle
 * and stops the autoscroll timer.
 */
#include "MyZoomInteraction.h"

#include "MapViewLog.h"
#include "MyColor.h"
#include "MyCommandRouter.h"
#include "MyGeometry.h"
#include "MyMapCursors.h"
#include "MyMapViewV2.h"
#include "MyRect.h"

#include <QPainter>

const QCursor& MyZoomInteraction::zoomInCursor()
{
    return MyZoomInCursor();
}

void MyZoomInteraction::mapViewMouseEntered(MyMapViewV2& view)
{
    view.setCursor(zoomInCursor());
}

void MyZoomInteraction::mapViewMouseLeaved(MyMapViewV2& view)
{
    view.setCursor(Qt::ArrowCursor);
}

void MyZoomInteraction::mapViewDidStart(MyMapViewV2& view)
{
    const MyMapEvent* press = view.mouseDownEvent();
    _startPoint = press ? view.convertFromWindowPoint(press->locationInWindow()) : lastMousePoint(view);
    _selectedRect = QRectF(0, 0, 0, 0);
}

void MyZoomInteraction::mapViewDidUpdate(MyMapViewV2& view)
{
    const QPointF point = lastMousePoint(view);
    // The old area must be repainted too: when the drag shrinks, the new rectangle no longer
    // covers the old frame.
    const QRectF previous = _selectedRect;
    _selectedRect = MyIntegralRect(MyRectEnclosingPoints(_startPoint, point));
    if (!MyIsEmptyRect(previous))
        view.setNeedsDisplayInRect(previous);
    if (!MyIsEmptyRect(_selectedRect))
        view.setNeedsDisplayInRect(_selectedRect);
    view.toggleAutoscrollTimer(point);
}

void MyZoomInteraction::mapViewDidEnd(MyMapViewV2& view)
{
    if (!MyCommandRouter::sendAction("actionZoomToRect", this, &view))
        MyLog(lcMapView, "%s failed to send actionZoomToRect", "-[MyZoomInteraction mapViewDidEnd:]");
    // The rectangle may be emptied only after the command is sent, because the receiver reads
    // zoomRect() from this sender.
    mapViewDidCancel(view);
}

void MyZoomInteraction::mapViewDidCancel(MyMapViewV2& view)
{
    // The repaint is requested before the reset, while the area to erase is still known.
    if (!MyIsEmptyRect(_selectedRect))
        view.setNeedsDisplayInRect(_selectedRect);
    _selectedRect = QRectF(0, 0, 0, 0);
    view.invalidateAutoscrollTimer();
}

void MyZoomInteraction::mapViewDrawRect(MyMapViewV2&, QPainter& painter, const QRectF& rect)
{
    if (MyIsEmptyRect(_selectedRect))
        return;
    painter.save();
    // Only the tint is cut to the part being redrawn. The frame uses the whole rectangle, or false
    // edges would appear along the border of that part.
    const QRectF tinted = MyIntersectionRect(_selectedRect, rect);
    if (!MyIsEmptyRect(tinted))
        painter.fillRect(tinted, MyColor::selectionBoxColor());
    // A one-pixel frame just inside the rectangle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const QRectF& r = _selectedRect;
    painter.drawRect(QRectF(r.x(), r.y(), r.width(), 1));
    painter.drawRect(QRectF(r.x(), r.y() + r.height() - 1, r.width(), 1));
    painter.drawRect(QRectF(r.x(), r.y(), 1, r.height()));
    painter.drawRect(QRectF(r.x() + r.width() - 1, r.y(), 1, r.height()));
    painter.restore();
}
