#pragma once
// Additions to paths, in a y-up user space (angles counter-clockwise from the x axis).
#include <QPointF>

class QPainterPath;

namespace MyBezierPathAdditions {

// Appends the circular arc about the centre that runs from the direction of the path's current point to the
// direction of the end point, with the radius of the end point, clockwise or not; then moves the current point to
// the end point. As for any appended arc, a line joins the current point to the arc's start when they differ.
void appendBezierPathWithArcWithCenter(QPainterPath& path, QPointF center, QPointF toPoint, bool clockwise);

} // namespace MyBezierPathAdditions
