/*
 * Projects points onto a line given by two points and derives perpendicular and parallel lines
 * from it. Distances and parallels go through the foot point, so the NaN of a line without length
 * reaches them too.
 */
#include "MyLineEquation.h"

#include "MyRect.h"

#include <cmath>

double MyLineEquation::indexForPoint(QPointF point) const
{
    const QPointF d = _p2 - _p1;
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    if (lengthSquared == 0)
        return std::nan("");
    // For the line (0, 0) to (10, 0) and the point (5, 3) this is 50 / 100 = 0.5. The result is
    // not clamped: a foot beyond p2 gives more than 1, one before p1 a negative index.
    return ((point.x() - _p1.x()) * d.x() + (point.y() - _p1.y()) * d.y()) / lengthSquared;
}

QPointF MyLineEquation::pointAtIndex(double index) const
{
    return _p1 + (_p2 - _p1) * index;
}

double MyLineEquation::distanceFromPoint(QPointF point) const
{
    const QPointF foot = pointAtIndex(indexForPoint(point));
    return std::hypot(point.x() - foot.x(), point.y() - foot.y());
}

MyLineEquation MyLineEquation::perpendicularAtPoint(QPointF point) const
{
    const QPointF d = _p2 - _p1;
    return MyLineEquation(point, QPointF(point.x() + d.y(), point.y() - d.x()));
}

MyLineEquation MyLineEquation::parallelAtPoint(QPointF point) const
{
    const QPointF shift = point - pointAtIndex(indexForPoint(point));
    // Written so that an undefined foot (NaN) also keeps the line.
    if (!(std::hypot(shift.x(), shift.y()) >= 1e-8))
        return *this;
    return MyLineEquation(_p1 + shift, _p2 + shift);
}

QString MyLineEquation::description() const
{
    return QStringLiteral("MyLineEquation: p1=%1 p2=%2").arg(MyStringFromPoint(_p1), MyStringFromPoint(_p2));
}
