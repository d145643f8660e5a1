#include "MyGeoReference.h"

#include "MyAffineTransformAdditions.h"
#include "MyGeometry.h"

#include <cmath>
#include <optional>

namespace {

// QTransform::inverted() calls a determinant below 1e-12 singular, which a world file in degrees can have
// (1e-7 degrees per pixel); only a zero or non-finite determinant is singular here.
std::optional<QTransform> inverse(const QTransform& t)
{
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    if (det == 0 || !std::isfinite(det))
        return std::nullopt;
    const double m11 = t.m22() / det;
    const double m12 = -t.m12() / det;
    const double m21 = -t.m21() / det;
    const double m22 = t.m11() / det;
    const double dx = -(t.dx() * m11 + t.dy() * m21);
    const double dy = -(t.dx() * m12 + t.dy() * m22);
    if (!std::isfinite(m11) || !std::isfinite(m12) || !std::isfinite(m21) || !std::isfinite(m22)
        || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    return QTransform(m11, m12, m21, m22, dx, dy);
}

} // namespace

MyGeoReference::MyGeoReference() = default;

MyGeoReference::MyGeoReference(const QTransform& toWorld, const QTransform& fromWorld)
    : _toWorldTransform(toWorld), _fromWorldTransform(fromWorld)
{
}

std::shared_ptr<const MyGeoReference> MyGeoReference::identityReference()
{
    static const auto identity = std::make_shared<const MyGeoReference>();
    return identity;
}

std::shared_ptr<const MyGeoReference> MyGeoReference::create(const QTransform& toWorldTransform)
{
    const QTransform& t = toWorldTransform;
    // Only the affine part is meaningful; a projective QTransform would not map points as the system does.
    const QTransform affine(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
    const std::optional<QTransform> fromWorld = inverse(affine);
    if (!fromWorld)
        return nullptr;
    return std::shared_ptr<const MyGeoReference>(new MyGeoReference(affine, *fromWorld));
}

std::shared_ptr<const MyGeoReference> MyGeoReference::create(QPointF pixelScale, QPointF originWorldPoint,
                                                             QPointF rotation)
{
    return create(QTransform(pixelScale.x(), rotation.x(), rotation.y(), pixelScale.y(), originWorldPoint.x(),
                             originWorldPoint.y()));
}

std::shared_ptr<const MyGeoReference> MyGeoReference::createFlipped(const MyGeoReference& reference, float height)
{
    // A pixel row y counted from the bottom is row (height - y) counted from the top, so every term in y changes
    // sign and the translation gains height times it: both the scale m22 and the rotation m21.
    const QTransform& t = reference._toWorldTransform;
    const double h = height;
    return create(QTransform(t.m11(), t.m12(), -t.m21(), -t.m22(), t.dx() + h * t.m21(), t.dy() + h * t.m22()));
}

QPointF MyGeoReference::convertToWorldPoint(QPointF point) const
{
    return _toWorldTransform.map(point);
}

QPointF MyGeoReference::convertFromWorldPoint(QPointF point) const
{
    return _fromWorldTransform.map(point);
}

QSizeF MyGeoReference::convertToWorldSize(QSizeF size) const
{
    return MyAffineTransformAdditions::transformSize(_toWorldTransform, size);
}

QSizeF MyGeoReference::convertFromWorldSize(QSizeF size) const
{
    return MyAffineTransformAdditions::transformSize(_fromWorldTransform, size);
}

QRectF MyGeoReference::convertToWorldRect(const QRectF& rect) const
{
    return MyAffineTransformAdditions::transformRect(_toWorldTransform, rect);
}

QRectF MyGeoReference::convertFromWorldRect(const QRectF& rect) const
{
    return MyAffineTransformAdditions::transformRect(_fromWorldTransform, rect);
}

float MyGeoReference::convertToWorldDistance(float distance) const
{
    return MyPointDistance(_toWorldTransform.map(QPointF(0, 0)), _toWorldTransform.map(QPointF(distance, 0)));
}

float MyGeoReference::convertFromWorldDistance(float distance) const
{
    return MyPointDistance(_fromWorldTransform.map(QPointF(0, 0)), _fromWorldTransform.map(QPointF(distance, 0)));
}
