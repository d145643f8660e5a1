#pragma once
// Affine transforms are QTransform, whose (m11, m12, m21, m22, dx, dy) are the system's {m11, m12, m21, m22, tX, tY}:
// a point (x, y) maps to (m11·x + m21·y + tX, m12·x + m22·y + tY), a size (w, h) to (m11·w + m21·h, m12·w + m22·h).
// `a * b` applies a, then b (appending b to a). Only affine transforms are used; QTransform::map serves for points.
// QTransform::mapRect is a bounding box that loses the sign of a size: use transformRect or transformBounds.
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace MyAffineTransformAdditions {

// Maps `from` onto `to`: p' = (p - from.origin) × (to.size / from.size) + to.origin. The identity when the two are
// equal (even of zero size).
QTransform transformFromRect(const QRectF& from, const QRectF& to);

// The linear part only: no translation.
QSizeF transformSize(const QTransform& t, QSizeF size);

// Origin through the point mapping, size through the size mapping, sign kept (a negative y scale gives a negative
// height). Exact for scalings and translations, which is how every chart layer uses it.
QRectF transformRect(const QTransform& t, const QRectF& rect);

// The smallest axis-aligned rectangle holding the four transformed corners.
QRectF transformBounds(const QTransform& t, const QRectF& rect);

} // namespace MyAffineTransformAdditions
