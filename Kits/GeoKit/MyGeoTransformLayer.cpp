/*
 * Draws a sublayer under an affine transform that can be replaced at run time. setTransform stores
 * the transform, its inverse and the resulting reference together under one mutex. Rectangles
 * going down to the sublayer are mapped by the inverse while the painter carries the forward
 * transform; bounds and notification rectangles come up by the forward one. Mapped rectangles are
 * boxes, so under a turn or shear they can cover more than the shape itself.
 */
#include "MyGeoTransformLayer.h"

#include "GeoKitLog.h"
#include "MyAffineTransformAdditions.h"
#include "MyPrecondition.h"
#include "MyRect.h"

#include <QPainter>
#include <algorithm>

using MyAffineTransformAdditions::transformBounds;

std::shared_ptr<MyGeoTransformLayer> MyGeoTransformLayer::create(std::shared_ptr<MyGeoLayer> sublayer)
{
    return std::shared_ptr<MyGeoTransformLayer>(new MyGeoTransformLayer(std::move(sublayer)));
}

MyGeoTransformLayer::MyGeoTransformLayer(std::shared_ptr<MyGeoLayer> sublayer) : _sublayer(std::move(sublayer))
{
    MY_PRECONDITION(_sublayer != nullptr);
    {
        std::lock_guard lock(_mutex);
        updateReference();
    }
    _sublayerObservation =
        _sublayer->addObserver([this](const MyGeoLayerNotification& notification) { layerNotification(notification); });
}

MyGeoTransformLayer::~MyGeoTransformLayer()
{
    _sublayerObservation.reset();
}

void MyGeoTransformLayer::setTransform(const QTransform& transform)
{
    // Keeps just the six affine numbers: a perspective part in the argument is dropped, so neither
    // the inverse nor the comparison below sees it.
    const QTransform affine(transform.m11(), transform.m12(), transform.m21(), transform.m22(), transform.dx(),
                            transform.dy());
    const auto asReference = MyGeoReference::create(affine); // inverts where QTransform calls tiny scales singular
    MY_PRECONDITION(asReference != nullptr);
    const QTransform inverse = asReference->fromWorldTransform();
    std::lock_guard lock(_mutex);
    // An exact comparison, not a fuzzy one: the smallest change in any of the numbers rebuilds the
    // reference.
    if (affine == _transform)
        return;
    _transform = affine;
    _invertTransform = inverse;
    updateReference();
}

void MyGeoTransformLayer::setTransformWithScale(float scale)
{
    MY_PRECONDITION(scale != 0);
    // Replaces the whole transform, offsets and turns included: calling this twice with 2 leaves a
    // scale of 2, not 4.
    setTransform(QTransform::fromScale(scale, scale));
}

float MyGeoTransformLayer::scaleToFitSize(QSizeF size) const
{
    const QSizeF sublayerSize = _sublayer->bounds().size();
    // Measured on the sublayer's own bounds, so the current transform has no effect and the result
    // suits setTransformWithScale. A 400 × 200 sublayer in 800 × 600 gives min(2, 3) = 2, which
    // draws it at 800 × 400.
    return std::min(float(size.width() / sublayerSize.width()), float(size.height() / sublayerSize.height()));
}

void MyGeoTransformLayer::test() const
{
    static const char* const method = "-[MyGeoTransformLayer test]";
    const QPointF origin = bounds().topLeft();
    const QPointF world = convertToWorldPoint(origin);
    MyLog(lcGeoKit, "%s bounds.origin      = %s", method, MyUtf8(MyStringFromPoint(origin)));
    MyLog(lcGeoKit, "%s worldBounds.origin = %s", method, MyUtf8(MyStringFromPoint(world)));
    // Repeats the first line, apart from rounding, when the two conversions undo each other.
    MyLog(lcGeoKit, "%s bounds2.origin     = %s", method, MyUtf8(MyStringFromPoint(convertFromWorldPoint(world))));
}

QTransform MyGeoTransformLayer::transform() const
{
    std::lock_guard lock(_mutex);
    return _transform;
}

QTransform MyGeoTransformLayer::invertTransform() const
{
    std::lock_guard lock(_mutex);
    return _invertTransform;
}

void MyGeoTransformLayer::updateReference()
{
    // A pixel here goes back to the sublayer's pixel, then to the world; `a * b` applies a, then b.
    const auto subreference = _sublayer->reference();
    _reference = subreference ? MyGeoReference::create(_invertTransform * subreference->toWorldTransform()) : nullptr;
}

QRectF MyGeoTransformLayer::bounds() const
{
    return transformBounds(transform(), _sublayer->bounds());
}

std::shared_ptr<const MyGeoReference> MyGeoTransformLayer::reference() const
{
    std::lock_guard lock(_mutex);
    return _reference;
}

std::shared_ptr<const MyGeoProjection> MyGeoTransformLayer::projection() const
{
    return _sublayer->projection();
}

bool MyGeoTransformLayer::isLoading() const
{
    return _sublayer->isLoading();
}

std::pair<QTransform, QTransform> MyGeoTransformLayer::transforms() const
{
    // One lock for both: between two separate calls setTransform could run and pair a transform
    // with the inverse of another, and the mapped-back rectangles would then be drawn in the wrong
    // place.
    std::lock_guard lock(_mutex);
    return {_transform, _invertTransform};
}

void MyGeoTransformLayer::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect,
                                     const QRectF& visibleRect, uint32_t options)
{
    const auto [forward, inverse] = transforms();
    // The destination is mapped back as well, since the painter maps it forward again.
    painter.save();
    painter.setTransform(forward, true);
    // With a scale of 2, an inRect 100 wide is passed on as 50 wide, and the painter doubles it to
    // 100 again.
    _sublayer->drawInRect(painter, transformBounds(inverse, inRect), transformBounds(inverse, fromRect),
                          transformBounds(inverse, visibleRect), options);
    painter.restore();
}

void MyGeoTransformLayer::drawDebugInRect(QPainter& painter, const QRectF& inRect, const QRectF& fromRect)
{
    const auto [forward, inverse] = transforms();
    painter.save();
    painter.setTransform(forward, true);
    _sublayer->drawDebugInRect(painter, transformBounds(inverse, inRect), transformBounds(inverse, fromRect));
    painter.restore();
}

void MyGeoTransformLayer::offload(const QRectF& visibleRect)
{
    // Clipped while still in this layer's pixels, the space bounds() is in; mapping back comes
    // after.
    const QRectF visiblePart = MyIntersectionRect(visibleRect, bounds());
    _sublayer->offload(transformBounds(invertTransform(), visiblePart));
}

QString MyGeoTransformLayer::description() const
{
    const QRectF layerBounds = bounds();
    return QStringLiteral("<MyGeoTransformLayer: bounds=%1, worldBounds=%2, sublayer=%3>")
        .arg(MyStringFromRect(layerBounds), MyStringFromRect(convertToWorldRect(layerBounds)),
             _sublayer->description());
}

void MyGeoTransformLayer::layerNotification(const MyGeoLayerNotification& notification)
{
    // transform() has released the mutex before observers are told, so they may query this layer.
    postNotificationWithRect(transformBounds(transform(), notification.rectObj.rect()));
}
