/*
 * Works out rectangles, projections, lengths and angles from plain coordinates, without shared
 * state. Many intermediate lengths are rounded to float before they are used in double arithmetic,
 * so results can differ slightly from a pure double calculation.
 */
#include "MyGeometry.h"

#include <algorithm>
#include <cmath>

QRectF MyRectEnclosingPoints(QPointF p1, QPointF p2)
{
    // The points may come in any order: (5, 1) and (2, 7) give origin (2, 1) and size 3 by 6,
    // never a negative size.
    const double minX = std::min(p1.x(), p2.x());
    const double minY = std::min(p1.y(), p2.y());
    return QRectF(minX, minY, std::max(p1.x(), p2.x()) - minX, std::max(p1.y(), p2.y()) - minY);
}

QRectF MyRectTransform(const QRectF& r, const QTransform& t)
{
    // All four corners are needed: turned by 45 degrees, the corners (0, 0) and (1, 1) of a unit
    // square share one x, and alone would give zero width.
    const QPointF corners[] = {t.map(QPointF(r.x(), r.y())), t.map(QPointF(r.x(), r.y() + r.height())),
                               t.map(QPointF(r.x() + r.width(), r.y() + r.height())),
                               t.map(QPointF(r.x() + r.width(), r.y()))};
    double minX = corners[0].x(), maxX = minX, minY = corners[0].y(), maxY = minY;
    for (const QPointF& c : corners) {
        minX = std::min(minX, c.x());
        maxX = std::max(maxX, c.x());
        minY = std::min(minY, c.y());
        maxY = std::max(maxY, c.y());
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

QPointF MyClosestPointOnLine(bool* onSegment, QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const float length = float(std::sqrt(d.x() * d.x() + d.y() * d.y()));
    const QPointF unit = d / double(length);
    const QPointF ap = p - a;
    // The signed distance of the foot from a: with a = (0, 0), b = (10, 0) and p = (3, 4), t is 3
    // and the foot (3, 0).
    const float t = float(ap.x() * unit.x() + ap.y() * unit.y());
    const QPointF v = unit * double(t);
    if (onSegment) {
        // A foot behind a must be caught by its sign, because the length of v compared below has
        // lost it.
        if (t < 0)
            *onSegment = false;
        else
            *onSegment = length >= float(std::sqrt(v.x() * v.x() + v.y() * v.y()));
    }
    return a + v;
}

QPointF MyPointAlongLine(QPointF a, QPointF b, float distance)
{
    const QPointF d = b - a;
    const float length = std::hypot(float(d.x()), float(d.y()));
    // From (0, 0) towards (3, 4) the length is 5, so a distance of 10 gives (6, 8).
    return a + d / double(length) * double(distance);
}

float MyVectorSize(QPointF v)
{
    return std::hypot(float(v.x()), float(v.y()));
}

float MyPointDistance(QPointF a, QPointF b)
{
    return std::hypot(float(b.x() - a.x()), float(b.y() - a.y()));
}

QPointF MyVectorNormalize(QPointF v)
{
    // Measured in double and rounded once, unlike MyVectorSize, which rounds the components first.
    const float length = float(std::hypot(v.x(), v.y()));
    return v / double(length);
}

float MyVectorAngle(QPointF a, QPointF b)
{
    const float lengthA = MyVectorSize(a);
    // A vector this short has no usable direction, and dividing by a zero length would give NaN.
    if (lengthA < 1e-10)
        return 0;
    const float lengthB = MyVectorSize(b);
    if (lengthB < 1e-10)
        return 0;
    const float angleB = std::atan2(float(b.y() / lengthB), float(b.x() / lengthB));
    const float angleA = std::atan2(float(a.y() / lengthA), float(a.x() / lengthA));
    // From 170 to -170 degrees this gives -340, not 20; a caller that wants the shorter turn must
    // reduce it.
    return angleB - angleA;
}
