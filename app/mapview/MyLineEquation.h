#pragma once
// A straight line through two view points, for leg and axis picking and their highlight. The index of a point
// is its position along the line in multiples of the vector from p1 to p2: 0 at p1, 1 at p2.
#include <QPointF>
#include <QString>

class MyLineEquation {
public:
    MyLineEquation() = default; // both points at (0, 0)
    MyLineEquation(QPointF p1, QPointF p2) : _p1(p1), _p2(p2) {}
    MyLineEquation(double x1, double y1, double x2, double y2) : _p1(x1, y1), _p2(x2, y2) {}

    QPointF p1() const { return _p1; }
    QPointF p2() const { return _p2; }

    // Index of the foot of the perpendicular from the point; NaN when p1 and p2 coincide.
    double indexForPoint(QPointF point) const;
    double indexForX(double x, double y) const { return indexForPoint(QPointF(x, y)); }
    // p1 + t·(p2 − p1).
    QPointF pointAtIndex(double index) const;
    // Distance from the point to its foot on the line (NaN when p1 and p2 coincide).
    double distanceFromPoint(QPointF point) const;
    double distanceFromX(double x, double y) const { return distanceFromPoint(QPointF(x, y)); }
    // The line from (x, y) to (x + dy, y − dx), (dx, dy) being p2 − p1.
    MyLineEquation perpendicularAtPoint(QPointF point) const;
    MyLineEquation perpendicularAtX(double x, double y) const { return perpendicularAtPoint(QPointF(x, y)); }
    // The line moved by the vector from the point's foot to the point; the line itself when that vector is
    // shorter than 1e-8 (or undefined).
    MyLineEquation parallelAtPoint(QPointF point) const;
    MyLineEquation parallelAtX(double x, double y) const { return parallelAtPoint(QPointF(x, y)); }

    // "MyLineEquation: p1={x, y} p2={x, y}"
    QString description() const;

private:
    QPointF _p1 {0, 0};
    QPointF _p2 {0, 0};
};
