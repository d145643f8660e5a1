#pragma once
// Plane geometry on points, vectors and rectangles of view or layer coordinates (y up, origin at the lower left).
// Vectors are QPointF. Lengths marked "single precision" are computed as the drawing code has always measured
// them: differences rounded to float, then hypotf.
#include <QPointF>
#include <QRectF>
#include <QTransform>

// The rectangle spanned by two points (zero size when they are equal).
QRectF MyRectEnclosingPoints(QPointF p1, QPointF p2);

// The smallest axis-aligned rectangle holding the four transformed corners of r.
QRectF MyRectTransform(const QRectF& r, const QTransform& t);

// The foot of the perpendicular from p onto the line through a and b. When onSegment is given, it tells whether the
// foot lies on the segment from a to b, both ends included. A segment of zero length gives NaN and false.
QPointF MyClosestPointOnLine(bool* onSegment, QPointF p, QPointF a, QPointF b);

// The point at the distance from a towards b (beyond b when longer than the segment, behind a when negative).
QPointF MyPointAlongLine(QPointF a, QPointF b, float distance);

float MyVectorSize(QPointF v);              // single precision
float MyPointDistance(QPointF a, QPointF b); // single precision
QPointF MyVectorNormalize(QPointF v);

// The angle from a to b, in (-2π, 2π): the difference of the two directions, not brought into one turn.
// 0 when either vector is shorter than 1e-10.
float MyVectorAngle(QPointF a, QPointF b);
