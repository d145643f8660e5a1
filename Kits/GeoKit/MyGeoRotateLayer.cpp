/*
 * Shows a sublayer turned, by passing rectangles through a rotation R or its inverse. Drawing and
 * offloading go down through R⁻¹ into sublayer pixels; bounds and notifications come up through R.
 * R, its inverse and the reference are worked out together, in the constructor and in setAngle,
 * from the angle and the sublayer's bounds and reference at that moment, and one mutex guards
 * them.
 */
#include "MyGeoRotateLayer.h"

#include "MyAffineTransformAdditions.h"
#include "MyPrecondition.h"

#include <QPainter>
#include <cmath>

using MyAffineTransformAdditions::transformBounds;
using MyAffineTransformAdditions::transformRect;

std::shared_ptr<MyGeoRotateLayer> MyGeoRotateLayer::create(std::shared_ptr<MyGeoLayer> sublayer)
{
    MY_PRECONDITION(sublayer != nullptr);
    return std::shared_ptr<MyGeoRotateLayer>(new MyGeoRotateLayer(std::move(sublayer)));
}

MyGeoRotateLayer::MyGeoRotateLayer(std::shared_ptr<MyGeoLayer> sublayer) : _sublayer(std::move(sublayer))
{
    {
        std::lock_guard lock(_mutex);
        updateRotation();
        updateReference();
    }
    // Comes after the rotation is computed, since the handler uses it, and outside the lock, since
    // the handler takes the same non-recursive mutex through rotation().
    _sublayerObservation =
        _sublayer->addObserver([this](const MyGeoLayerNotification& notification) { layerNotification(notification); });
}

MyGeoRotateLayer::~MyGeoRotateLayer()
{
    _sublayerObservation.reset();
}

float MyGeoRotateLayer::angle() const
{
    std::lock_guard lock(_mutex);
    return _angle;
}

void MyGeoRotateLayer::setAngle(float angle)
{
    // The updates below query the sublayer while this mutex is held, so the sublayer's bounds()
    // and reference() must not call back into this layer's locking methods.
    std::lock_guard lock(_mutex);
    _angle = angle;
    updateRotation();
    updateReference();
}

QTransform MyGeoRotateLayer::rotation() const
{
    std::lock_guard lock(_mutex);
    return _rotation;
}

QTransform MyGeoRotateLayer::inverseRotation() const
{
    std::lock_guard lock(_mutex);
    return _inverseRotation;
}

void MyGeoRotateLayer::updateRotation()
{
    // The pivot stays fixed. With origin (10, 20) and angle π/2, the point (13, 20) becomes (3,
    // 0), then (0, 3), and ends at (10, 23).
    const QPointF origin = _sublayer->bounds().topLeft();
    const double c = std::cos(double(_angle));
    const double s = std::sin(double(_angle));
    // Applied in turn: to the origin's frame, turned, back.
    _rotation = QTransform::fromTranslate(-origin.x(), -origin.y()) * QTransform(c, s, -s, c, 0, 0)
                * QTransform::fromTranslate(origin.x(), origin.y());
    _inverseRotation = _rotation.inverted();
}

void MyGeoRotateLayer::updateReference()
{
    const auto sublayerReference = _sublayer->reference();
    _reference = sublayerReference ? MyGeoReference::create(_inverseRotation * sublayerReference->toWorldTransform())
                                   : nullptr;
}

QRectF MyGeoRotateLayer::bounds() const
{
    // A quarter turn makes a size of (4, 2) into (-2, 4).
    return transformRect(rotation(), _sublayer->bounds());
}

std::shared_ptr<const MyGeoReference> MyGeoRotateLayer::reference() const
{
    std::lock_guard lock(_mutex);
    return _reference;
}

std::shared_ptr<const MyGeoProjection> MyGeoRotateLayer::projection() const
{
    return _sublayer->projection();
}

bool MyGeoRotateLayer::isLoading() const
{
    return _sublayer->isLoading();
}

MyGeoRotateLayer::SublayerDrawing MyGeoRotateLayer::sublayerDrawing(const QRectF& inRect, const QRectF& fromRect) const
{
    SublayerDrawing drawing;
    {
        // Both from the same angle, whatever another thread sets meanwhile.
        std::lock_guard lock(_mutex);
        drawing.rotation = _rotation;
        drawing.inverse = _inverseRotation;
    }
    // The sublayer's own mapping is the turned-back one: sublayer pixel -> R -> fromRect onto inRect -> R⁻¹.
    const QTransform toDestination = MyAffineTransformAdditions::transformFromRect(fromRect, inRect);
    drawing.fromRect = transformBounds(drawing.inverse, fromRect);
    // The painter applies R last, so the trailing R⁻¹ cancels it and leaves R followed by the
    // source-to-destination mapping. For equal source and destination that mapping is the
    // identity, and inRect comes out equal to fromRect, apart from rounding.
    drawing.inRect = transformRect(drawing.rotation * toDestination * drawing.inverse, drawing.fromRect);
    return drawing;
}

void MyGeoRotateLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect,
                                  const QRectF& visibleRect, uint32_t options)
{
    const SublayerDrawing drawing = sublayerDrawing(inRect, fromRect);
    painter.save();
    // Combined with the painter's existing transform: R acts first and the caller's own placement
    // still applies after it.
    painter.setTransform(drawing.rotation, true);
    _sublayer->drawInRect(painter, drawing.inRect, drawing.fromRect, transformBounds(drawing.inverse, visibleRect),
                          options);
    painter.restore();
}

void MyGeoRotateLayer::drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect)
{
    const SublayerDrawing drawing = sublayerDrawing(inRect, fromRect);
    painter.save();
    painter.setTransform(drawing.rotation, true);
    _sublayer->drawDebugInRect(painter, drawing.inRect, drawing.fromRect);
    painter.restore();
}

void MyGeoRotateLayer::drawRect(QPainter& painter, const QRectF& rect, const QRectF& visibleRect, uint32_t options)
{
    drawInRect(painter, rect, rect, visibleRect, options);
}

void MyGeoRotateLayer::offload(const QRectF& visibleRect)
{
    _sublayer->offload(transformBounds(inverseRotation(), visibleRect));
}

void MyGeoRotateLayer::layerNotification(const MyGeoLayerNotification& notification)
{
    // rotation() returns a copy and frees the mutex before posting, so an observer may call this
    // layer's getters without deadlock.
    postNotificationWithRect(transformBounds(rotation(), notification.rectObj.rect()));
}
