#include "MapTestScene.h"
#include "MyRouteSymbols.h"

#include <QtMessageHandler>
#include <algorithm>
#include <gtest/gtest.h>

using namespace maptest;

namespace {

using Subpath = std::vector<QPointF>;

// The vertices of each subpath (curve control points included).
std::vector<Subpath> subpaths(const QPainterPath& path)
{
    std::vector<Subpath> result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || result.empty())
            result.emplace_back();
        result.back().push_back(QPointF(e.x, e.y));
    }
    return result;
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3;
}

::testing::AssertionResult hasStroke(const QPainterPath& path, QPointF from, QPointF to)
{
    for (const Subpath& s : subpaths(path)) {
        if (s.size() == 2 && near(s[0], from) && near(s[1], to))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no stroke from (" << from.x() << ", " << from.y() << ") to (" << to.x()
                                         << ", " << to.y() << ")";
}

bool allFinite(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        if (!std::isfinite(path.elementAt(i).x) || !std::isfinite(path.elementAt(i).y))
            return false;
    }
    return true;
}

bool allFinite(const QPolygonF& polygon)
{
    return std::all_of(polygon.begin(), polygon.end(),
                       [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

} // namespace

// A route of two waypoints: departure circle, one leg with its arrowhead, no tick, the destination square.
// With w = 40: the leg runs from 2 to 98, the arrowhead's strokes start k = 10 behind and beside the middle, the
// square's corners are w/4 from the destination, one pointing back along the leg.
TEST(MyRouteSymbols, TwoWayPointRoute)
{
    const QPolygonF points {QPointF(0, 0), QPointF(100, 0)};
    QPainterPath path;
    for (const QPainterPath& piece : MyRouteSymbols::trackPieces(points, 40))
        path.addPath(piece);
    const auto parts = subpaths(path);
    ASSERT_EQ(parts.size(), 5u); // circle, leg, two arrow strokes, square
    EXPECT_EQ(path.elementAt(0).type, QPainterPath::MoveToElement);
    EXPECT_NEAR(parts[0].front().x(), 10, 1e-9); // the circle starts on its right, radius w/4
    EXPECT_TRUE(hasStroke(path, {2, 0}, {98, 0}));
    EXPECT_TRUE(hasStroke(path, {40, -10}, {50, 0}));
    EXPECT_TRUE(hasStroke(path, {40, 10}, {50, 0}));
    const Subpath& square = parts[4];
    ASSERT_EQ(square.size(), 5u);
    EXPECT_TRUE(near(square[0], {90, 0}));
    EXPECT_TRUE(near(square[1], {100, 10}));
    EXPECT_TRUE(near(square[2], {110, 0}));
    EXPECT_TRUE(near(square[3], {100, -10}));
}

// The band in pieces, one per waypoint, each reaching a pixel past the middles of its legs; the square caps
// prolong the ends by w/2.
TEST(MyRouteSymbols, BandPieces)
{
    const auto pieces = MyRouteSymbols::bandPieces({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100)}, 40);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], QPolygonF({QPointF(-20, 0), QPointF(0, 0), QPointF(51, 0)}));
    EXPECT_EQ(pieces[1], QPolygonF({QPointF(49, 0), QPointF(100, 0), QPointF(100, 51)}));
    EXPECT_EQ(pieces[2], QPolygonF({QPointF(100, 49), QPointF(100, 100), QPointF(100, 120)}));
}

// The tick of an inner waypoint lies along the normal of the mean direction of its legs, with a gap in the middle:
// at a right-angle turn from east to north, along (1, -1)/√2, from 0.1·w/2 to w/2 on each side.
TEST(MyRouteSymbols, TickAcrossTheMeanDirection)
{
    const QPolygonF points {QPointF(0, 0), QPointF(50, 0), QPointF(50, 50)};
    QPainterPath path;
    MyRouteSymbols::addWayPointTick(path, points, 1, 40);
    const double r = std::sqrt(0.5);
    EXPECT_TRUE(hasStroke(path, QPointF(50 + 2 * r, -2 * r), QPointF(50 + 20 * r, -20 * r)));
    EXPECT_TRUE(hasStroke(path, QPointF(50 - 2 * r, 2 * r), QPointF(50 - 20 * r, 20 * r)));
}

// Waypoints sharing a position leave some symbols without a direction; none may produce NaN.
TEST(MyRouteSymbols, CoincidentWayPointsGiveNoNaN)
{
    const QPointF a(10, 10);
    const QPointF b(60, 10);
    const QPolygonF cases[] = {
        {a, a},       // a leg of zero length
        {a, b, b},    // the destination on the previous waypoint
        {a, a, b},    // an inner waypoint on the departure
        {a, b, a},    // the route turning straight back
        {a, b, b, a}, // both at once
        {a, a, a},    // everything at one place
        {a},          // a single waypoint (as imported)
        {},           // no waypoint
    };
    for (const QPolygonF& points : cases) {
        SCOPED_TRACE(points.size());
        for (const QPainterPath& piece : MyRouteSymbols::trackPieces(points, 37))
            EXPECT_TRUE(allFinite(piece));
        for (const QPolygonF& piece : MyRouteSymbols::bandPieces(points, 37))
            EXPECT_TRUE(allFinite(piece));
    }
    EXPECT_TRUE(MyRouteSymbols::bandPieces({a, a, a}, 37).empty()); // no direction at all: no band

    QPainterPath zeroLeg;
    MyRouteSymbols::addLeg(zeroLeg, {a, a}, 0, 37);
    EXPECT_TRUE(zeroLeg.isEmpty());

    // The destination square still points back along the route, to the nearest earlier distinct waypoint.
    QPainterPath square;
    MyRouteSymbols::addDestination(square, {a, b, b}, 40);
    EXPECT_TRUE(near(QPointF(square.elementAt(0).x, square.elementAt(0).y), b + QPointF(-10, 0)));

    // Turning straight back: the tick stands square to the incoming leg.
    QPainterPath back;
    MyRouteSymbols::addWayPointTick(back, {a, b, a}, 1, 40);
    EXPECT_TRUE(hasStroke(back, b + QPointF(0, -2), b + QPointF(0, -20)));
}

// Drawn through the route layer, routes with coincident waypoints draw without a single complaint from Qt about
// invalid coordinates.
TEST(MyRouteSymbols, CoincidentWayPointsDrawCleanly)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        warnings << m;
    });
    Scene scene;
    addRoute(*scene.flightData, {{100, 100}, {100, 100}});
    addRoute(*scene.flightData, {{50, 200}, {150, 200}, {150, 200}, {50, 200}});
    addRoute(*scene.flightData, {{200, 50}, {300, 50}});
    scene.layer->selectAll();
    scene.render();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}
