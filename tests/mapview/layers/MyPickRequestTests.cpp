#include "MapTestScene.h"
#include "MyAirportDatabase.h"
#include "MyLog.h"
#include "MyNavAidDatabase.h"
#include "MyPickRequest.h"
#include "TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace maptest;

namespace {

// Converts the pixel back to coordinates, y to latitude and x to longitude, so that the record
// projects onto that pixel and expected distances can be worked out in pixels.
std::shared_ptr<MyAirportRecord> airportAt(const char* code, QPointF pixel)
{
    return std::make_shared<MyAirportRecord>(code, code, code, "P", 0, latitudeOfY(pixel.y()), longitudeOfX(pixel.x()));
}

std::shared_ptr<MyNavAidRecord> navAidAt(const char* code, QPointF pixel)
{
    return std::make_shared<MyNavAidRecord>(code, code, 0, latitudeOfY(pixel.y()), longitudeOfX(pixel.x()));
}

QString describe(const MyPickResultPtr& result)
{
    QString text;
    switch (result->kind()) {
    case MyPickResult::WayPoint:
        text = "wp:" + result->name();
        break;
    case MyPickResult::Leg: {
        // The kind decides the cast: a result that reports Leg has to be a MyLegPickResult, as
        // nothing checks it here.
        const auto& leg = static_cast<const MyLegPickResult&>(*result);
        text = "leg:" + leg.prevWayPoint()->name() + "-" + leg.nextWayPoint()->name();
        break;
    }
    case MyPickResult::Axis:
        text = "axis";
        break;
    case MyPickResult::NavAid:
        text = "nav:" + static_cast<const MyNavAidPickResult&>(*result).navAidRecord()->code();
        break;
    case MyPickResult::NoWhere:
        // Returns early, so this text carries no distance, unlike the other kinds.
        return "nowhere";
    }
    return text + QString::asprintf("@%.1f", result->distance());
}

// Keeps the order of the results, which the tests rely on; an empty list gives an empty string.
QString describe(const std::vector<MyPickResultPtr>& results)
{
    QStringList texts;
    for (const auto& result : results)
        texts << describe(result);
    return texts.join(' ');
}

// The shared databases hold the test's records for the length of a test.
class MyPickRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The waypoints are named P0, P1 and P2 in this order. The first leg runs along x and the
        // second along y, so the distance to a leg is a plain difference of coordinates.
        route = addRoute(*scene.flightData, {{100, 100}, {200, 100}, {200, 200}});
        MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(
            {airportAt("LFAA", {300, 100}), airportAt("NEAR", {209, 208})});
        MyNavAidDatabase::sharedNavAidDatabase()->loadOperationDidComplete(
            {navAidAt("VOR", {300, 200}), navAidAt("N1", {300, 250}), navAidAt("N2", {320, 250})});
    }
    void TearDown() override
    {
        MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete({});
        MyNavAidDatabase::sharedNavAidDatabase()->loadOperationDidComplete({});
    }

    // Picks at a chart pixel of the unzoomed chart, in the view of the given zoom.
    MyPickRequest& pickAt(QPointF base, double zoom = 1)
    {
        // The scale is set before the layer is told of the change, so that it finds the new zoom.
        // Picks at an unchanged zoom skip both calls.
        if (scene.scaleLayer->scale().x() != zoom) {
            scene.scaleLayer->setScale({zoom, zoom});
            scene.layer->geoLayerDidChange();
        }
        // The request takes view pixels. At zoom 2 the chart pixel (110, 100) becomes (220, 200),
        // which is 20 from P0, now at (200, 200).
        request.pickAtPoint(base * zoom);
        return request;
    }

    Scene scene;
    std::shared_ptr<MyRoute> route;
    // Declared after the scene because members are initialised in order of declaration and this
    // one takes the scene's layer.
    MyPickRequest request {scene.layer};
};

} // namespace

// Radii are view pixels whatever the zoom: at zoom 2 every distance on the chart doubles.
TEST_F(MyPickRequestTest, TableOfPicks)
{
    struct Case {
        const char* what;
        QPointF base;
        double zoom;
        const char* results;
        const char* closest;      // short range off
        const char* closestShort; // short range on (5 pixels)
    };
    // The reach is 30 view pixels, with 30 itself outside: 29.9 is picked, 30 is not. A leg counts
    // only when the foot of the perpendicular lies on it: (85, 100) is on the line of P0-P1 but
    // before P0, so only the waypoint is found. At zoom 2, (100, 115.5) is 31 from P0 and drops
    // out.
    const Case cases[] = {
        {"waypoint before its leg", {110, 100}, 1, "wp:P0@10.0 leg:P0-P1@0.0", "wp:P0@10.0", "leg:P0-P1@0.0"},
        {"on a leg", {150, 120}, 1, "leg:P0-P1@20.0", "leg:P0-P1@20.0", "nowhere"},
        {"airport", {300, 110}, 1, "nav:LFAA@10.0", "nav:LFAA@10.0", "nowhere"},
        {"navaid", {305, 200}, 1, "nav:VOR@5.0", "nav:VOR@5.0", "nav:VOR@5.0"},
        {"nothing", {350, 280}, 1, "", "nowhere", "nowhere"},
        {"before the start of a leg", {85, 100}, 1, "wp:P0@15.0", "wp:P0@15.0", "nowhere"},
        {"just inside the radius", {70.1, 100}, 1, "wp:P0@29.9", "wp:P0@29.9", "nowhere"},
        {"on the radius", {70, 100}, 1, "", "nowhere", "nowhere"},
        {"ties keep database order", {310, 250}, 1, "nav:N1@10.0 nav:N2@10.0", "nav:N1@10.0", "nowhere"},
        {"waypoint before a nearer airport", {206, 208}, 1, "wp:P2@10.0 nav:NEAR@3.0", "wp:P2@10.0", "nav:NEAR@3.0"},
        {"zoomed: waypoint", {110, 100}, 2, "wp:P0@20.0 leg:P0-P1@0.0", "wp:P0@20.0", "leg:P0-P1@0.0"},
        {"unzoomed: within reach", {100, 115.5}, 1, "wp:P0@15.5 leg:P0-P1@15.5", "wp:P0@15.5", "nowhere"},
        {"zoomed: out of reach", {100, 115.5}, 2, "", "nowhere", "nowhere"},
        {"zoomed: airport", {300, 110}, 2, "nav:LFAA@20.0", "nav:LFAA@20.0", "nowhere"},
        {"zoomed: beyond short range", {206, 208}, 2, "wp:P2@20.0 nav:NEAR@6.0", "wp:P2@20.0", "nowhere"},
        {"zoomed: leg", {150, 105}, 2, "leg:P0-P1@10.0", "leg:P0-P1@10.0", "nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyPickRequest& pick = pickAt(c.base, c.zoom);
        EXPECT_EQ(describe(pick.pickResultArray()), c.results);
        // The closest result is the first of the list, not the one with the smallest distance: at
        // (206, 208) the waypoint at 10 wins over the airport at 3. The short range first drops
        // what is farther than 5 pixels, which leaves the airport.
        EXPECT_EQ(describe(pick.closestPickResult(false)), c.closest);
        EXPECT_EQ(describe(pick.closestPickResult(true)), c.closestShort);
    }
}

// The shipped table holds the neighbours' aerodromes besides the French ones; each is picked where it lies.
TEST_F(MyPickRequestTest, EveryCountryOfTheShippedTableIsPicked)
{
    MyAirportDatabase shipped(QStringLiteral(":/data/airports.csv"));
    bool loaded = false;
    // Connected before the load is requested, so that the signal cannot be missed. The load may
    // finish later, hence the wait below.
    QObject::connect(&shipped, &MyAirportDatabase::airportDatabaseLoadDidComplete, [&] { loaded = true; });
    shipped.requestLoad();
    ASSERT_TRUE(test::waitUntil([&] { return loaded; }));
    // The picks read the shared database, so the loaded records are handed over to it; the local
    // one only serves the lookup by code.
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(*shipped.recordArray());
    for (const char* code : {"LFLG", "EBBR", "ELLX", "LSGG"}) {
        SCOPED_TRACE(code);
        const MyAirportRecordPtr airport = shipped.findAirportWithICAOCode(QString::fromLatin1(code));
        ASSERT_TRUE(airport);
        // The forward projection, the reverse of what airportAt does: angles in radians times the
        // earth's radius give metres, then pixels. Longitude counts from 0, latitude from
        // originLatitude.
        const QPointF pixel(airport->longitude() * earthRadius / metresPerPixel,
                            (airport->latitude() - originLatitude) * earthRadius / metresPerPixel);
        EXPECT_EQ(describe(pickAt(pixel).closestPickResult(false)), QStringLiteral("nav:%1@0.0").arg(code));
    }
}

TEST_F(MyPickRequestTest, NoWhereIsTheMousePosition)
{
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete({});
    MyNavAidDatabase::sharedNavAidDatabase()->loadOperationDidComplete({});
    // With the databases emptied as well, nothing is left to pick. Otherwise (150, 120) would find
    // the leg 20 pixels away.
    route->removeFromFlightData();
    pickAt({150, 120});
    EXPECT_TRUE(request.pickResultArray().empty());
    const MyPickResultPtr nowhere = request.closestPickResult(false);
    EXPECT_EQ(nowhere->kind(), MyPickResult::NoWhere);
    EXPECT_EQ(nowhere->distance(), 0);
    EXPECT_EQ(nowhere->location(), QPointF(150, 120));
    EXPECT_NEAR(nowhere->latitude(), latitudeOfY(120), 1e-12);
    EXPECT_NEAR(nowhere->longitude(), longitudeOfX(150), 1e-12);
    EXPECT_TRUE(nowhere->name().isNull());
    EXPECT_EQ(request.closestPickResult(true), nowhere); // one per pick
    pickAt({150, 120});
    // Even a pick at the same point makes a new object. The old one is still held here, so its
    // address cannot be reused and the comparison of pointers is reliable.
    EXPECT_NE(request.closestPickResult(true), nowhere);
}

TEST_F(MyPickRequestTest, ResultsCarryWhatTheInteractionsSnapTo)
{
    pickAt({150, 120});
    // A reference, not a pointer that shares ownership: it is good only while the request keeps
    // its results, so all checks on it come before the next pick.
    const auto& leg = dynamic_cast<const MyLegPickResult&>(*request.closestPickResult(false));
    // The location is the foot on the leg, (150, 100), not the mouse at (150, 120).
    EXPECT_NEAR(leg.location().x(), 150, 1e-6);
    EXPECT_NEAR(leg.location().y(), 100, 1e-6);
    EXPECT_NEAR(leg.latitude(), latitudeOfY(100), 1e-12);
    EXPECT_NEAR(leg.longitude(), longitudeOfX(150), 1e-12);
    EXPECT_EQ(leg.prevWayPoint(), route->wayPointArray()[0]);
    EXPECT_EQ(leg.nextWayPoint(), route->wayPointArray()[1]);

    pickAt({298, 101});
    const MyPickResultPtr airport = request.closestPickResult(false);
    EXPECT_EQ(airport->name(), "LFAA");
    EXPECT_EQ(airport->latitude(), latitudeOfY(100)); // the record's own coordinates
    EXPECT_NEAR(airport->location().x(), 300, 1e-6);

    pickAt({101, 99});
    const MyPickResultPtr wayPoint = request.closestPickResult(false);
    EXPECT_EQ(wayPoint->name(), "P0");
    EXPECT_EQ(wayPoint->latitude(), route->firstWayPoint()->latitude());
}

TEST_F(MyPickRequestTest, MaskedAndHiddenRoutesKeepTheirWayPointsToThemselves)
{
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete({airportAt("LFMK", {95, 110})});
    // Both routes start hypot(5, 5) = 7.1 from the pick at (95, 105), and that point lies before
    // the start of both first legs, so no leg gets into the results.
    auto other = addRoute(*scene.flightData, {{90, 100}, {90, 20}});
    auto pickedWayPoints = [&] {
        MyWayPointArray wayPoints;
        for (const auto& result : pickAt({95, 105}).pickResultArray()) {
            if (auto w = std::dynamic_pointer_cast<const MyWayPointPickResult>(result))
                wayPoints.push_back(w->wayPoint());
        }
        return wayPoints;
    };
    request.setMaskedRoute(route);
    EXPECT_EQ(pickedWayPoints(), MyWayPointArray {other->firstWayPoint()});
    EXPECT_EQ(describe(request.pickResultArray()), "wp:P0@7.1 nav:LFMK@5.0"); // its airports still are
    request.setMaskedRoute(nullptr);
    other->setHidden(true);
    EXPECT_EQ(pickedWayPoints(), MyWayPointArray {route->firstWayPoint()});
    other->setHidden(false);
    // At equal distances the waypoints come in the order in which their routes were added.
    EXPECT_EQ(pickedWayPoints(), (MyWayPointArray {route->firstWayPoint(), other->firstWayPoint()}));
}

// The axis of a dragged waypoint: near an end, that end with its exact stored coordinates; between the ends, the
// foot of the perpendicular.
TEST_F(MyPickRequestTest, Axis)
{
    // In chart pixels the axis runs from (50, 280) to (250, 280), away from the route.
    const double lat0 = latitudeOfY(280), lon0 = longitudeOfX(50), lat1 = latitudeOfY(280), lon1 = longitudeOfX(250);
    request.setAxisLatitude0(lat0, lon0, lat1, lon1);
    EXPECT_EQ(describe(pickAt({55, 282}).pickResultArray()), ""); // off until enabled
    request.setAxisEnabled(true);

    // Gives null when the closest result is of another kind as well as when there is none.
    auto closest = [&](QPointF base) {
        pickAt(base);
        return std::dynamic_pointer_cast<const MyAxisPickResult>(request.closestPickResult(false));
    };
    auto nearEnd = closest({55, 282});
    ASSERT_TRUE(nearEnd);
    EXPECT_EQ(nearEnd->latitude(), lat0);
    EXPECT_EQ(nearEnd->longitude(), lon0);
    EXPECT_NEAR(nearEnd->distance(), std::hypot(5, 2), 1e-5);
    EXPECT_EQ(nearEnd->fromLongitude(), lon0);
    EXPECT_EQ(nearEnd->toLongitude(), lon1);

    // hypot(5, 10) = 11.2 from the second end: within reach of it, so the result snaps there and
    // not to the foot at x = 245.
    auto nearOtherEnd = closest({245, 270});
    ASSERT_TRUE(nearOtherEnd);
    EXPECT_EQ(nearOtherEnd->longitude(), lon1);

    auto between = closest({150, 290});
    ASSERT_TRUE(between);
    EXPECT_NEAR(between->distance(), 10, 1e-5);
    EXPECT_NEAR(between->location().x(), 150, 1e-6);
    EXPECT_NEAR(between->longitude(), longitudeOfX(150), 1e-12);
    EXPECT_NEAR(between->latitude(), lat0, 1e-12);

    // On the axis's line, but 40 from the end: the line does not count beyond its ends.
    EXPECT_FALSE(closest({290, 280})); // beyond the second end, out of its reach

    // New ends are projected again.
    request.setAxisLatitude0(latitudeOfY(20), longitudeOfX(50), latitudeOfY(20), longitudeOfX(250));
    EXPECT_FALSE(closest({150, 290}));
    EXPECT_TRUE(closest({150, 30}));
}

// Waypoint, leg, axis, airport or navaid, nowhere, whatever the distances.
TEST_F(MyPickRequestTest, OrderOfKinds)
{
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete({airportAt("LFOK", {105, 104})});
    request.setAxisLatitude0(latitudeOfY(100), longitudeOfX(80), latitudeOfY(100), longitudeOfX(120));
    request.setAxisEnabled(true);
    pickAt({103, 104});
    // Both ends of the axis are within reach here, and the first is taken although the second is
    // nearer: hypot(23, 4) = 23.3 against hypot(17, 4) = 17.5.
    EXPECT_EQ(describe(request.pickResultArray()), "wp:P0@5.0 leg:P0-P1@4.0 axis@23.3 nav:LFOK@2.0");
    // A reference to the request's own array, so the next pick changes what it shows; the last
    // check counts on that.
    const auto& results = request.pickResultArray();
    // A negative value sorts this result first, so any result comes before null.
    EXPECT_EQ(results[0]->compare(nullptr), -1);
    EXPECT_EQ(results[0]->compare(results[0].get()), 0);
    EXPECT_EQ(results[2]->compare(results[1].get()), 1);
    EXPECT_EQ(results[3]->compare(request.closestPickResult(false).get()), 1);
    request.pickAtPoint({350, 280});
    EXPECT_EQ(results.size(), 0u);
}

TEST_F(MyPickRequestTest, AMouseThatCannotBeProjectedIsLogged)
{
    scene.chart->_projection = nullptr;
    // Has to exist before the pick, since the message is logged during it.
    MyLogCapture log;
    pickAt({150, 120});
    EXPECT_TRUE(log.contains("-[MyPickRequest updateMouseLatitudeLongitude] failed to project"));
    const MyPickResultPtr nowhere = request.closestPickResult(false);
    // Without a projection both coordinates are 0, while the pick itself still gives a result.
    EXPECT_EQ(nowhere->latitude(), 0);
    EXPECT_EQ(nowhere->longitude(), 0);
}
