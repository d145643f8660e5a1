/*
 * Builds the transform between two rectangles and applies transforms to sizes and rectangles.
 * Rectangles either keep the sign of their size or go through MyRectTransform for a bounding box.
 */
#include "MyAffineTransformAdditions.h"

#include "MyGeometry.h"
#include "MyRect.h"

namespace MyAffineTransformAdditions {

QTransform transformFromRect(const QRectF& from, const QRectF& to)
{
    // Two equal rectangles of zero size would otherwise divide 0 by 0 below.
    if (MyEqualRects(from, to))
        return QTransform();
    const double sx = to.width() / from.width();
    const double sy = to.height() / from.height();
    // The offset cancels the scaled origin: x 10..110 onto 0..200 gives sx = 2 and an offset of 0
    // - 2 * 10 = -20, so 10 maps to 0 and 110 to 200.
    return QTransform(sx, 0, 0, sy, to.x() - sx * from.x(), to.y() - sy * from.y());
}

QSizeF transformSize(const QTransform& t, QSizeF size)
{
    return QSizeF(t.m11() * size.width() + t.m21() * size.height(), t.m12() * size.width() + t.m22() * size.height());
}

QRectF transformRect(const QTransform& t, const QRectF& rect)
{
    return QRectF(t.map(rect.topLeft()), transformSize(t, rect.size()));
}

QRectF transformBounds(const QTransform& t, const QRectF& rect)
{
    return MyRectTransform(rect, t);
}

} // namespace MyAffineTransformAdditions
