/*
 * Computes on x, y, width and height directly, taking the far edges as origin plus size.
 * MyIsEmptyRect() is the common gate for intersection, rectangle containment, union and outward
 * rounding, whereas inset, offset and the text forms take a rectangle as it is.
 */
#include "MyRect.h"

#include "MyNumberFormat.h"

#include <algorithm>
#include <cmath>

bool MyIsEmptyRect(const QRectF& r)
{
    // The test is negated so that NaN, which fails every comparison, counts as empty.
    return !(r.width() > 0 && r.height() > 0);
}

bool MyEqualRects(const QRectF& a, const QRectF& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

bool MyPointInRect(QPointF p, const QRectF& r)
{
    // A point on the edge shared by two neighbours belongs to just one of them.
    return p.x() >= r.x() && p.y() >= r.y() && p.x() < r.x() + r.width() && p.y() < r.y() + r.height();
}

bool MyContainsRect(const QRectF& outer, const QRectF& inner)
{
    return !MyIsEmptyRect(inner) && outer.x() <= inner.x() && outer.y() <= inner.y()
        && outer.x() + outer.width() >= inner.x() + inner.width()
        && outer.y() + outer.height() >= inner.y() + inner.height();
}

bool MyIntersectsRect(const QRectF& a, const QRectF& b)
{
    // The comparisons are strict, so rectangles that merely touch do not intersect.
    return !MyIsEmptyRect(a) && !MyIsEmptyRect(b) && a.x() < b.x() + b.width() && b.x() < a.x() + a.width()
        && a.y() < b.y() + b.height() && b.y() < a.y() + a.height();
}

QRectF MyIntersectionRect(const QRectF& a, const QRectF& b)
{
    if (!MyIntersectsRect(a, b))
        return MyZeroRect;
    // Spans of 0 to 10 and 6 to 20 share 6 to 10, a width of 4.
    const double minX = std::max(a.x(), b.x());
    const double minY = std::max(a.y(), b.y());
    const double maxX = std::min(a.x() + a.width(), b.x() + b.width());
    const double maxY = std::min(a.y() + a.height(), b.y() + b.height());
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

QRectF MyUnionRect(const QRectF& a, const QRectF& b)
{
    const bool aEmpty = MyIsEmptyRect(a);
    const bool bEmpty = MyIsEmptyRect(b);
    // Handled first so that an empty rectangle's position cannot stretch the result.
    if (aEmpty)
        return bEmpty ? MyZeroRect : b;
    if (bEmpty)
        return a;
    const double minX = std::min(a.x(), b.x());
    const double minY = std::min(a.y(), b.y());
    const double maxX = std::max(a.x() + a.width(), b.x() + b.width());
    const double maxY = std::max(a.y() + a.height(), b.y() + b.height());
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

QRectF MyInsetRect(const QRectF& r, double dx, double dy)
{
    // Both sides move, so a width of 10 inset by 6 becomes -2 and counts as empty; negative insets
    // enlarge.
    return QRectF(r.x() + dx, r.y() + dy, r.width() - 2 * dx, r.height() - 2 * dy);
}

QRectF MyOffsetRect(const QRectF& r, double dx, double dy)
{
    return QRectF(r.x() + dx, r.y() + dy, r.width(), r.height());
}

QRectF MyIntegralRect(const QRectF& r)
{
    if (MyIsEmptyRect(r))
        return MyZeroRect;
    // The far edge is rounded, not the width: x 1.5 with width 2 ends at 3.5, giving 1 to 4 and a
    // width of 3.
    const double minX = std::floor(r.x());
    const double minY = std::floor(r.y());
    return QRectF(minX, minY, std::ceil(r.x() + r.width()) - minX, std::ceil(r.y() + r.height()) - minY);
}

QString MyStringFromPoint(QPointF p)
{
    // Seventeen significant digits let a double be read back exactly; 0.1 appears as
    // 0.10000000000000001.
    return MyCFormatQ("{%.17g, %.17g}", p.x(), p.y());
}

QString MyStringFromSize(QSizeF s)
{
    return MyCFormatQ("{%.17g, %.17g}", s.width(), s.height());
}

QString MyStringFromRect(const QRectF& r)
{
    return MyCFormatQ("{{%.17g, %.17g}, {%.17g, %.17g}}", r.x(), r.y(), r.width(), r.height());
}
