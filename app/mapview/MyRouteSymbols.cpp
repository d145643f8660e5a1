#include "MyRouteSymbols.h"

#include "MyGeometry.h"

#include <cmath>
#include <optional>

namespace {

// The unit vector of v, none for a zero (or not finite) vector.
std::optional<QPointF> unitVector(QPointF v)
{
    const float length = MyVectorSize(v);
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    return MyVectorNormalize(v);
}

QPointF normalOf(QPointF u)
{
    return QPointF(u.y(), -u.x());
}

void addStroke(QPainterPath& path, QPointF from, QPointF to)
{
    path.moveTo(from);
    path.lineTo(to);
}

} // namespace

void MyRouteSymbols::addDeparture(QPainterPath& path, const QPolygonF& points, float w)
{
    if (points.isEmpty())
        return;
    path.addEllipse(points.first(), w / 4.0, w / 4.0);
}

void MyRouteSymbols::addLeg(QPainterPath& path, const QPolygonF& points, int i, float w)
{
    const QPointF p = points.at(i);
    const QPointF q = points.at(i + 1);
    const auto u = unitVector(q - p);
    if (!u)
        return;
    addStroke(path, MyPointAlongLine(p, q, 0.05f * w), MyPointAlongLine(q, p, 0.05f * w));
    const QPointF middle = (p + q) / 2.0;
    const QPointF n = normalOf(*u);
    const double k = w / 4.0;
    addStroke(path, middle + k * (n - *u), middle);
    addStroke(path, middle - k * (n + *u), middle);
}

void MyRouteSymbols::addWayPointTick(QPainterPath& path, const QPolygonF& points, int i, float w)
{
    const QPointF r = points.at(i - 1);
    const QPointF here = points.at(i);
    const QPointF s = points.at(i + 1);
    const auto in = unitVector(here - r);
    const auto out = unitVector(s - here);
    std::optional<QPointF> mean;
    if (in && out) {
        mean = unitVector(*in + *out);
        if (!mean) // the route turns straight back: square to the incoming leg
            mean = in;
    } else {
        mean = in ? in : out;
    }
    if (!mean)
        return;
    const QPointF n = normalOf(*mean);
    const double h = w / 2.0;
    addStroke(path, here + 0.1 * h * n, here + h * n);
    addStroke(path, here - 0.1 * h * n, here - h * n);
}

void MyRouteSymbols::addDestination(QPainterPath& path, const QPolygonF& points, float w)
{
    if (points.isEmpty())
        return;
    const QPointF last = points.last();
    // Back along the route: towards the nearest earlier point at another position, else westwards.
    QPointF d(-w / 4.0, 0);
    for (qsizetype j = points.size() - 2; j >= 0; --j) {
        if (unitVector(points.at(j) - last)) {
            d = MyPointAlongLine(last, points.at(j), w / 4.0f) - last;
            break;
        }
    }
    const QPointF n = normalOf(d);
    path.moveTo(last + d);
    path.lineTo(last + n);
    path.lineTo(last - d);
    path.lineTo(last - n);
    path.closeSubpath();
}

std::vector<QPainterPath> MyRouteSymbols::trackPieces(const QPolygonF& points, float w)
{
    std::vector<QPainterPath> pieces;
    if (points.isEmpty())
        return pieces;
    QPainterPath piece;
    addDeparture(piece, points, w);
    for (int i = 0; i + 1 < points.size(); ++i) {
        addLeg(piece, points, i, w);
        if (i > 0)
            addWayPointTick(piece, points, i, w);
        if (i + 2 < points.size()) {
            pieces.push_back(piece);
            piece = QPainterPath();
        }
    }
    addDestination(piece, points, w);
    pieces.push_back(piece);
    return pieces;
}

std::vector<QPolygonF> MyRouteSymbols::bandPieces(const QPolygonF& points, float w)
{
    // How far pieces reach past the middles of the legs, so that they meet without a seam.
    constexpr float overlap = 1;
    std::vector<QPolygonF> pieces;
    const qsizetype n = points.size();
    // The square caps prolong the first and last legs by w/2 along their directions (those of the nearest legs
    // that have one); a route whose points all coincide has no band.
    std::optional<QPointF> firstDirection;
    std::optional<QPointF> lastDirection;
    for (qsizetype i = 0; i + 1 < n && !firstDirection; ++i)
        firstDirection = unitVector(points[i + 1] - points[i]);
    for (qsizetype i = n - 1; i > 0 && !lastDirection; --i)
        lastDirection = unitVector(points[i] - points[i - 1]);
    if (!firstDirection || !lastDirection)
        return pieces;

    // The point a little past the middle of the leg from a towards b.
    auto pastMiddle = [](QPointF a, QPointF b) {
        const QPointF middle = (a + b) / 2.0;
        return MyPointDistance(middle, b) > overlap ? MyPointAlongLine(middle, b, overlap) : b;
    };
    pieces.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        QPolygonF piece;
        if (i == 0)
            piece << points[0] - *firstDirection * (w / 2.0);
        else
            piece << pastMiddle(points[i], points[i - 1]);
        piece << points[i];
        if (i == n - 1)
            piece << points[i] + *lastDirection * (w / 2.0);
        else
            piece << pastMiddle(points[i], points[i + 1]);
        pieces.push_back(piece);
    }
    return pieces;
}
