#include "MyBezierPathAdditions.h"

#include "MyGeometry.h"

#include <QPainterPath>
#include <cmath>

namespace MyBezierPathAdditions {

void appendBezierPathWithArcWithCenter(QPainterPath& path, QPointF center, QPointF toPoint, bool clockwise)
{
    const QPointF from = path.currentPosition();
    const double radius = MyPointDistance(center, toPoint);
    const double startAngle = atan2f(float(from.y() - center.y()), float(from.x() - center.x())) * 57.29577951308232;
    const double endAngle = atan2f(float(toPoint.y() - center.y()), float(toPoint.x() - center.x())) * 57.29577951308232;
    // The sweep in the direction asked for, less than one turn.
    double sweep = endAngle - startAngle;
    if (clockwise && sweep > 0)
        sweep -= 360;
    else if (!clockwise && sweep < 0)
        sweep += 360;
    // QPainterPath measures its angles for a y-down space: in a y-up space they run the other way.
    const QRectF circle(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    path.arcTo(circle, -startAngle, -sweep);
    path.moveTo(toPoint);
}

} // namespace MyBezierPathAdditions
