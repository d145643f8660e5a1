#pragma once
// Rectangles by the original platform's rules, used everywhere instead of QRectF's operators (which normalise
// negative sizes and treat empty rectangles differently):
// - a rectangle is empty when its width or height is zero, negative or NaN; an empty rectangle intersects nothing,
//   contains nothing and adds nothing to a union;
// - containment of a point is half-open: minX <= x < maxX and minY <= y < maxY;
// - negative sizes are kept as they are (transforms may produce them); maxX is x + width, whatever its sign.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

inline constexpr QRectF MyZeroRect {0, 0, 0, 0};

bool MyIsEmptyRect(const QRectF& r);
bool MyEqualRects(const QRectF& a, const QRectF& b); // exact, field by field
bool MyPointInRect(QPointF p, const QRectF& r);
bool MyContainsRect(const QRectF& outer, const QRectF& inner); // false when inner is empty
bool MyIntersectsRect(const QRectF& a, const QRectF& b);

// The common part; MyZeroRect when the rectangles do not intersect.
QRectF MyIntersectionRect(const QRectF& a, const QRectF& b);
// The smallest rectangle holding both; an empty rectangle adds nothing (two empty ones give MyZeroRect).
QRectF MyUnionRect(const QRectF& a, const QRectF& b);

QRectF MyInsetRect(const QRectF& r, double dx, double dy);
QRectF MyOffsetRect(const QRectF& r, double dx, double dy);
// Rounded outwards to whole units; MyZeroRect for an empty rectangle.
QRectF MyIntegralRect(const QRectF& r);

// "{x, y}", "{width, height}", "{{x, y}, {width, height}}" with every digit a double needs.
QString MyStringFromPoint(QPointF p);
QString MyStringFromSize(QSizeF s);
QString MyStringFromRect(const QRectF& r);
