/*
 * Zooms a sublayer without touching the painter: the source rectangle is divided by the scale
 * while the destination is passed on unchanged, so the sublayer itself does the stretching. Bounds
 * and notification rectangles travel the other way and are multiplied. The scale and the reference
 * derived from it change together under one mutex, which the notification handler also takes
 * through scaleRect.
 */
#include "MyGeoScaleLayer.h"

#include "GeoKitLog.h"
#include "MyPrecondition.h"

#include <cmath>

std::shared_ptr<MyGeoScaleLayer> MyGeoScaleLayer::create(std::shared_ptr<MyGeoLayer> sublayer)
{
    return std::shared_ptr<MyGeoScaleLayer>(new MyGeoScaleLayer(std::move(sublayer)));
}

MyGeoScaleLayer::MyGeoScaleLayer(std::shared_ptr<MyGeoLayer> sublayer) : _sublayer(std::move(sublayer))
{
    // Tests the member because the parameter has been moved from, and does so before
    // updateReference and addObserver dereference it.
    MY_PRECONDITION(_sublayer != nullptr);
    {
        std::lock_guard lock(_mutex);
        updateReference();
    }
    _sublayerObservation =
        _sublayer->addObserver([this](const MyGeoLayerNotification& notification) { layerNotification(notification); });
}

MyGeoScaleLayer::~MyGeoScaleLayer()
{
    // Waits for a notification being forwarded on another thread, then no more arrive.
    _sublayerObservation.reset();
}

QPointF MyGeoScaleLayer::scale() const
{
    std::lock_guard lock(_mutex);
    return _scale;
}

void MyGeoScaleLayer::setScale(QPointF scale)
{
    // Unscaling and the reference divide by these factors, so zero is refused. A negative factor
    // passes and mirrors its axis, turning a positive width or height negative.
    MY_PRECONDITION(std::isfinite(scale.x()) && std::isfinite(scale.y()) && scale.x() != 0 && scale.y() != 0);
    std::lock_guard lock(_mutex);
    _scale = scale;
    updateReference();
}

void MyGeoScaleLayer::updateReference()
{
    const auto subreference = _sublayer->reference();
    // With scale (2, 4), pixel (10, 20) here goes to (5, 5) in the sublayer, and from there to the
    // world.
    _reference = subreference
        ? MyGeoReference::create(QTransform::fromScale(1.0 / _scale.x(), 1.0 / _scale.y())
                                 * subreference->toWorldTransform())
        : nullptr;
}

QPointF MyGeoScaleLayer::scalePoint(QPointF point) const
{
    const QPointF s = scale();
    return QPointF(point.x() * s.x(), point.y() * s.y());
}

QPointF MyGeoScaleLayer::unscalePoint(QPointF point) const
{
    const QPointF s = scale();
    return QPointF(point.x() / s.x(), point.y() / s.y());
}

QRectF MyGeoScaleLayer::scaleRect(const QRectF& rect) const
{
    // Read once, so both axes use the same setting even if setScale runs on another thread
    // meanwhile.
    const QPointF s = scale();
    return QRectF(rect.x() * s.x(), rect.y() * s.y(), rect.width() * s.x(), rect.height() * s.y());
}

QRectF MyGeoScaleLayer::unscaleRect(const QRectF& rect) const
{
    const QPointF s = scale();
    return QRectF(rect.x() / s.x(), rect.y() / s.y(), rect.width() / s.x(), rect.height() / s.y());
}

QRectF MyGeoScaleLayer::bounds() const
{
    return scaleRect(_sublayer->bounds());
}

std::shared_ptr<const MyGeoReference> MyGeoScaleLayer::reference() const
{
    std::lock_guard lock(_mutex);
    return _reference;
}

std::shared_ptr<const MyGeoProjection> MyGeoScaleLayer::projection() const
{
    return _sublayer->projection();
}

bool MyGeoScaleLayer::isLoading() const
{
    return _sublayer->isLoading();
}

void MyGeoScaleLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect,
                                 const QRectF& visibleRect, uint32_t options)
{
    // At scale (2, 2), a fromRect of (100, 100, 200, 200) asks the sublayer for (50, 50, 100,
    // 100).
    _sublayer->drawInRect(painter, inRect, unscaleRect(fromRect), unscaleRect(visibleRect), options);
}

void MyGeoScaleLayer::drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect)
{
    _sublayer->drawDebugInRect(painter, inRect, unscaleRect(fromRect));
}

void MyGeoScaleLayer::drawRect(QPainter& painter, const QRectF& rect, const QRectF& visibleRect, uint32_t options)
{
    drawInRect(painter, rect, rect, visibleRect, options);
}

QPointF MyGeoScaleLayer::scaleToFitSize(QSizeF size) const
{
    const QSizeF sublayerSize = _sublayer->bounds().size();
    if (sublayerSize.width() == 0 || sublayerSize.height() == 0) {
        MyLog(lcGeoKit, "%s sublayer has empty size", "-[MyGeoScaleLayer scaleToFitSize:]");
        return QPointF(1, 1);
    }
    // Each axis is fitted by itself, so proportions may change: a 400 × 200 sublayer in 800 × 600
    // gives (2, 3). A zero side in the size gives a zero factor, which setScale refuses.
    return QPointF(size.width() / sublayerSize.width(), size.height() / sublayerSize.height());
}

void MyGeoScaleLayer::offload(const QRectF& visibleRect)
{
    _sublayer->offload(unscaleRect(visibleRect));
}

void MyGeoScaleLayer::layerNotification(const MyGeoLayerNotification& notification)
{
    postNotificationWithRect(scaleRect(notification.rectObj.rect()));
}
