#pragma once
// A view that shows a drawing at a zoom factor inside a scroll area. It draws nothing itself: a delegate draws,
// validates the zoom commands and resets cursors.
//
// Coordinates: the view's points are zoomed units with y UP and the origin at the lower left, unless the view is
// flipped (y down). Its bounds rectangle (bounds()) places those points; the unzoomed bounds are the same rectangle
// in the drawing's own units (divided by the zoom). The widget's size follows the bounds' size, so the scroll area
// scrolls over the whole zoomed drawing; the widget's position belongs to the scroll area.
//
// A zoom change keeps the focus point (by default the centre of the visible rectangle) under the same window point,
// and carries the tracked mouse positions over to the new zoom.
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QWidget>

class QAbstractScrollArea;
class QAction;
class QMouseEvent;
class QPainter;
class MyZoomableView;

enum class MyZoomableViewAction { ZoomIn, ZoomOut, ZoomTo1, ZoomToFit };

class MyZoomableViewDelegate {
public:
    virtual ~MyZoomableViewDelegate() = default;
    // The painter is set up in the view's coordinates; rect is the part to draw, in them.
    virtual void zoomableViewDrawRect(MyZoomableView& view, QPainter& painter, const QRectF& rect) = 0;
    virtual bool zoomableViewValidateAction(MyZoomableView& view, MyZoomableViewAction action) = 0;
    virtual void zoomableViewResetCursorRects(MyZoomableView& view) = 0;
    virtual void zoomableViewWillChangeZoom(MyZoomableView& view) = 0;
    virtual void zoomableViewDidChangeZoom(MyZoomableView& view) = 0;
};

class MyZoomableView : public QWidget {
public:
    // The zoom's range: ten zoom commands either way from full size, about 58 times. A window-sized drawing is
    // then a thumbnail of a few dozen pixels, or one unit of it is 58 pixels wide: more than anyone needs, and the
    // widget stays far below the largest size Qt allows. Unbounded, some 219 zoom-ins reach an infinite zoom that no
    // zoom-out undoes. As whole steps from 1, the ends let as many zoom-outs as zoom-ins return to full size.
    static constexpr float maximumZoom = 57.6650390625f; // 1.5 to the 10th
    static constexpr float minimumZoom = 1.0f / maximumZoom;

    // Zoom 1; the bounds are (0, 0) and the frame's size.
    explicit MyZoomableView(const QRect& frame, QWidget* parent = nullptr);

    MyZoomableViewDelegate* delegate() const { return _delegate; }
    // Not owned. Redraws.
    void setDelegate(MyZoomableViewDelegate* delegate);
    bool isFlipped() const { return _flipped; }
    void setFlipped(bool flipped);

    float zoom() const { return _zoom; }
    // Keeps the centre of the visible rectangle in place. The zoom must be more than 0 (precondition); one past
    // the range is held at its end.
    void setZoom(float zoom);
    // Keeps the focus point (view coordinates) under the same window point.
    void setZoom(float zoom, QPointF focusPoint);

    const QTransform& zoomTransform() const { return _zoomTransform; }
    const QTransform& unzoomTransform() const { return _unzoomTransform; }
    QPointF zoomPoint(QPointF point) const;
    QPointF unzoomPoint(QPointF point) const;
    QSizeF zoomSize(QSizeF size) const;
    QSizeF unzoomSize(QSizeF size) const;
    // Origin as a point, size as a size.
    QRectF zoomRect(const QRectF& rect) const;
    QRectF unzoomRect(const QRectF& rect) const;

    // The frame is the widget's geometry in its parent.
    QRectF unzoomedFrame() const;
    // The frame takes the zoomed size rounded outwards (and, outside a scroll area, the zoomed position).
    void setUnzoomedFrame(const QRectF& rect);
    const QRectF& bounds() const { return _bounds; }
    QRectF unzoomedBounds() const;
    // The bounds become the zoomed rectangle rounded outwards to whole units.
    void setUnzoomedBounds(const QRectF& rect);

    // The part of the bounds that the scroll area shows (all of them outside a scroll area), view coordinates.
    QRectF visibleRect() const;
    // Scrolls so that the point becomes the visible rectangle's origin, as far as the scroll area allows.
    void scrollPoint(QPointF point);
    // Widget points (y down, origin at the top left) to view points and back.
    QPointF convertFromWidget(QPointF point) const;
    QPointF convertToWidget(QPointF point) const;

    // Mouse tracking, view coordinates. `current` snaps to `down` while the raw position is closer to it than the
    // snap distance; a left button press makes `current` the new `down`.
    void updateMouseLocation(const QMouseEvent& event, float snapDistance = 0);
    QPointF currentMouseLocation() const { return _current; }
    QPointF lastMouseLocation() const { return _last; }
    QPointF downMouseLocation() const { return _down; }
    QPointF rawMouseLocation() const { return _raw; }

    // The zoom that fits the unzoomed frame in the size (the smaller of the two ratios), held within the range; the
    // current zoom for an empty view or an empty size.
    float zoomToFitSize(QSizeF size) const;
    // The same for the enclosing scroll area's full content size; 1 outside a scroll area.
    float zoomToFitEnclosingScrollView() const;

    void actionZoomIn();
    void actionZoomOut();
    void actionZoomTo1();
    void actionZoomToFit();
    // The delegate's answer (true without delegate). Ticks the item of "zoom to 1" when the zoom is 1 and that of
    // "zoom to fit" when the view fills the scroll area exactly.
    bool validateMenuItem(QAction* item, MyZoomableViewAction action);

    // Window frames in screen coordinates (y down), as QWidget::geometry() gives them.
    // The window frame that shows the whole view, its top edge kept.
    QRect preferredWindowFrame() const;
    // The frame for the window's zoom button: the zoom grows (up to 1) to use the default frame's room, then the
    // preferred frame is moved and cut into the default frame.
    QRect windowWillUseStandardFrame(const QRect& defaultFrame);

    void resetCursorRects();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTransforms();
    void zoomWillChange();
    void zoomDidChange();
    QAbstractScrollArea* enclosingScrollArea() const;
    bool fillsEnclosingScrollView() const;

    MyZoomableViewDelegate* _delegate = nullptr;
    bool _flipped = false;
    float _zoom = 1.0f;
    QTransform _zoomTransform;
    QTransform _unzoomTransform;
    QRectF _bounds;
    QPointF _current, _raw, _last, _down;
};
