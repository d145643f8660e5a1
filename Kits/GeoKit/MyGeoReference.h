#pragma once
// Ties a layer's pixels to projected world coordinates: a pixel-to-world affine transform and its inverse.
// Immutable; shared between layers and threads. A transform that cannot be inverted makes no reference.
// Transforms follow MyAffineTransformAdditions.h: rectangles map origin and size, so signs are kept.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <memory>

class MyGeoReference {
public:
    // Both transforms the identity.
    MyGeoReference();

    // The shared identity reference.
    static std::shared_ptr<const MyGeoReference> identityReference();
    // Pixel to world {m11 = sx, m12 = rx, m21 = ry, m22 = sy, tX = ox, tY = oy}. None when singular.
    static std::shared_ptr<const MyGeoReference> create(QPointF pixelScale, QPointF originWorldPoint, QPointF rotation);
    // A copy of the pixel-to-world transform. None when singular.
    static std::shared_ptr<const MyGeoReference> create(const QTransform& toWorldTransform);
    // The same reference for pixels counted from the other edge of an image of that height: m21 and m22 change sign,
    // tX gains height × m21 and tY height × m22 (with the old values); m11 and m12 are unchanged. For a north-up
    // reference (m21 = 0) only tY and m22 change.
    static std::shared_ptr<const MyGeoReference> createFlipped(const MyGeoReference& reference, float height);

    const QTransform& toWorldTransform() const { return _toWorldTransform; }
    const QTransform& fromWorldTransform() const { return _fromWorldTransform; }

    QPointF convertToWorldPoint(QPointF point) const;
    QPointF convertFromWorldPoint(QPointF point) const;
    QSizeF convertToWorldSize(QSizeF size) const;
    QSizeF convertFromWorldSize(QSizeF size) const;
    QRectF convertToWorldRect(const QRectF& rect) const;
    QRectF convertFromWorldRect(const QRectF& rect) const;
    // A length along the x axis of the source space, measured in single precision in the other space.
    float convertToWorldDistance(float distance) const;
    float convertFromWorldDistance(float distance) const;

private:
    MyGeoReference(const QTransform& toWorld, const QTransform& fromWorld);

    QTransform _toWorldTransform;
    QTransform _fromWorldTransform;
};
