// The atlas filters: around home with the inclusive radius rule, along a route's legs, the cached selection.
#include "AtlasWindowTestSupport.h"
#include "MyAtlasCustomFilter.h"
#include "MyGeoProjection.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using atlastest::codes;

// Positions in radians as they are, so that a distance chosen to the last bit stays so.
std::unique_ptr<MyAirportDatabase> databaseOf(const std::vector<std::tuple<const char*, double, double>>& airports)
{
    // Takes radians, unlike windowtest::makeDatabase, whose conversion from degrees could change
    // the last bit.
    MyAirportRecordArray records;
    for (const auto& [code, latitude, longitude] : airports)
        records.push_back(std::make_shared<MyAirportRecord>(QString::fromLatin1(code), QString::fromLatin1(code),
                                                            QString::fromLatin1(code), QStringLiteral("P"), 0,
                                                            latitude, longitude));
    return atlastest::databaseWithRecords(std::move(records));
}

// A latitude (radians) on the meridian of 0 whose great-circle distance from (0, 0) is exactly `metres`.
double latitudeAtDistance(double metres)
{
    // Starts from arc length over radius, then moves one representable double at a time towards
    // the target until the computed distance equals it. The 1.0 and -1.0 merely give the
    // direction. If no double tried gives the exact distance, the loop runs out and the result is
    // NaN, which callers have to check.
    double latitude = metres / MyEarthRadius;
    for (int i = 0; i < 1000; ++i) {
        const double distance = MyGeodeticDistance(0, 0, latitude, 0);
        if (distance == metres)
            return latitude;
        latitude = std::nextafter(latitude, distance < metres ? 1.0 : -1.0);
    }
    return std::nan("");
}

} // namespace

TEST(MyAtlasCustomFilter, aroundHomeIncludesTheRadiusByMultiplyingTheDistance)
{
    const double at111119 = latitudeAtDistance(111119);
    const double at111120 = latitudeAtDistance(111120);
    ASSERT_FALSE(std::isnan(at111119));
    ASSERT_FALSE(std::isnan(at111120));
    // 111120 m is 60 NM; multiplied by the double nearest 1/1852 it is slightly more than 60.
    ASSERT_GT(111120 * (1.0 / 1852), 60.0);
    const auto database = databaseOf({{"LFAA", at111119, 0}, {"LFBB", at111120, 0}, {"LFCC", 0.001, 0}});
    auto structure = std::make_shared<MyAtlasStructure>();
    // The structure is given a bare pointer; the database is declared before it and so is
    // destroyed after it.
    structure->setAirportDatabase(database.get());
    MyAtlasCustomFilter filter;
    filter.setAtlasStructure(structure);
    filter.setHomeLatitude(0);
    filter.setHomeLongitude(0);
    filter.setType(MyAtlasFilterTypeAroundHome);
    filter.setRadius(60);
    // LFBB is left out although 111120 / 1852 is exactly 60: the product with the rounded 1/1852
    // lands just above the radius. A filter that divided would list it. LFAA, one metre nearer,
    // comes to about 59.9995 and stays in.
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA", "LFCC"}));
    filter.setRadius(5); // 0.001 radian is 6371 m, 3.4 NM
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFCC"}));
}

TEST(MyAtlasCustomFilter, startsFromItsDefaultsAndKeepsItsSelectionUntilASettingChanges)
{
    MyAtlasCustomFilter filter;
    EXPECT_EQ(filter.type(), MyAtlasFilterTypeAllCharts);
    EXPECT_EQ(filter.radius(), 0);
    // The default home is 45°13'05" north, 5°50'55" east, about 45.2181 and 5.8486 degrees. The
    // filter holds radians, hence the conversion and the small tolerance.
    EXPECT_NEAR(filter.homeLatitude() * MyRadiansToDegrees, 45 + 13 / 60.0 + 5 / 3600.0, 1e-12);
    EXPECT_NEAR(filter.homeLongitude() * MyRadiansToDegrees, 5 + 50 / 60.0 + 55 / 3600.0, 1e-12);
    EXPECT_TRUE(filter.itemArray().isEmpty()); // no structure

    // From the default home LFAA is about 38 NM away and LFBB more than 100, so a radius of 60
    // separates them.
    const auto database = windowtest::makeDatabase({{"LFAA", 45, 5}, {"LFBB", 47, 5}});
    auto structure = std::make_shared<MyAtlasStructure>();
    structure->setAirportDatabase(database.get());
    filter.setAtlasStructure(structure);
    filter.setRadius(60);
    filter.setType(MyAtlasFilterTypeAroundHome);
    // The address of the list's storage serves as its identity and is never read through. Setting
    // the radius, type and structure already in place has to leave that storage alone.
    const auto* cached = filter.itemArray().constData();
    filter.setRadius(60);
    filter.setType(MyAtlasFilterTypeAroundHome);
    filter.setAtlasStructure(structure);
    EXPECT_EQ(filter.itemArray().constData(), cached);
    filter.setExcludeRegulatoryItems(true);
    EXPECT_TRUE(filter.shouldExcludeRegulatoryItems());
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA"})); // rebuilt, same selection

    // The exclusion set above is still on, yet this type lists the regulatory items: it does not
    // apply to a filter that asks for them.
    filter.setType(MyAtlasFilterTypeRegulatory);
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"CTL", "MAN", "GEN", "SIV"}));
    // The radius no longer counts, so LFBB is back, while the four regulatory items stay out with
    // the exclusion still on.
    filter.setType(MyAtlasFilterTypeAllCharts);
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA", "LFBB"}));
    // Capturing starts before the type is set, so the message is caught whichever of the next two
    // calls logs it. The list remains that of all charts.
    MyLogCapture capture;
    filter.setType(7);
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA", "LFBB"}));
    EXPECT_TRUE(capture.contains(QStringLiteral("ignored unexpected type 7")));
}

// Helpers to place aerodromes at chosen distances from a leg: offsets are computed in metres on
// the projection plane, then converted back to degrees.
class MyAtlasRouteFilter : public ::testing::Test {
protected:
    // A point of the Lambert II extended plane as latitude and longitude in degrees.
    static QPointF degrees(QPointF plane)
    {
        double latitude = 0, longitude = 0;
        EXPECT_TRUE(MyGeoProjection::lambert2eProjection()->convertPointToLatitudeLongitude(plane, latitude, longitude));
        // The latitude is in x and the longitude in y, the order that route() and the callers
        // below rely on.
        return {latitude * MyRadiansToDegrees, longitude * MyRadiansToDegrees};
    }
    // The inverse of degrees(): takes degrees, passes radians to the projection and returns plane
    // coordinates in metres.
    static QPointF plane(double latitudeDegrees, double longitudeDegrees)
    {
        QPointF point;
        EXPECT_TRUE(MyGeoProjection::lambert2eProjection()->convertLatitudeLongitudeToPoint(
            latitudeDegrees * MyDegreesToRadians, longitudeDegrees * MyDegreesToRadians, point));
        return point;
    }
    static std::shared_ptr<MyRoute> route(const std::vector<QPointF>& pointsInDegrees)
    {
        auto route = std::make_shared<MyRoute>();
        // Each way point adds itself to the route, which keeps it alive once the temporary pointer
        // is gone. The order of the points is the order of the legs.
        for (const QPointF& p : pointsInDegrees)
            std::make_shared<MyWayPoint>(QStringLiteral("W"), p.x() * MyDegreesToRadians, p.y() * MyDegreesToRadians)
                ->addToRoute(*route);
        return route;
    }
};

TEST_F(MyAtlasRouteFilter, selectsAerodromesNearALegAndMeasuresBeyondItsEndsToTheEnds)
{
    const QPointF a = plane(46, 2), b = plane(46, 3);
    // A unit vector along the leg; turning it by a quarter gives the one across it. Multiplied by
    // 15 * nm, either is an offset of 27780 m.
    const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF across(-along.y(), along.x());
    const QPointF middle = (a + b) / 2;
    constexpr double nm = 1852;
    const QPointF abeam15 = degrees(middle + across * 15 * nm);
    const QPointF abeam25 = degrees(middle - across * 25 * nm);
    const QPointF beyond25 = degrees(b + along * 25 * nm);
    const QPointF before15 = degrees(a - along * 15 * nm);
    const auto database = windowtest::makeDatabase({{"LFAA", abeam15.x(), abeam15.y()},
                                                    {"LFBB", abeam25.x(), abeam25.y()},
                                                    {"LFCC", beyond25.x(), beyond25.y()},
                                                    {"LFDD", before15.x(), before15.y()}});
    auto structure = std::make_shared<MyAtlasStructure>();
    structure->setAirportDatabase(database.get());
    MyAtlasCustomFilter filter;
    filter.setAtlasStructure(structure);
    filter.setType(MyAtlasFilterTypeAroundRoute);
    filter.setRadius(20);
    const std::shared_ptr<MyRoute> leg = route({{46, 2}, {46, 3}});
    filter.setRoute(leg);
    // LFCC lies on the leg's prolongation, so its distance to the endless line is nearly zero. It
    // is left out because beyond an end the distance is taken to that end, here 25 NM. LFDD, 15 NM
    // before the start, stays in by the same rule.
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA", "LFDD"}));

    const MyAirportRecordPtr beyond = database->findAirportWithICAOCode(QStringLiteral("LFCC"));
    EXPECT_NEAR(MyAtlasCustomFilter::distanceBetweenAirport(*beyond, *leg->wayPointArray()[0], *leg->wayPointArray()[1]),
                25 * nm, 1);

    // A route edited in place keeps its selection until the filter changes.
    leg->wayPointArray()[1]->setLongitude(4 * MyDegreesToRadians);
    // The end has moved one degree east, about 42 NM at this latitude, and so passes LFCC. The
    // filter is not told of it and still returns the cached list.
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA", "LFDD"}));
    // Setting 20 again would change nothing and keep the cache, so the radius goes through another
    // value to force a rebuild.
    filter.setRadius(21);
    filter.setRadius(20);
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA", "LFCC", "LFDD"}));
}

TEST_F(MyAtlasRouteFilter, aRouteOfFewerThanTwoWaypointsSelectsNothing)
{
    // The aerodrome sits on the route's first way point, so the empty results below come from the
    // lack of a leg and not from the distance.
    const auto database = windowtest::makeDatabase({{"LFAA", 46, 2}});
    auto structure = std::make_shared<MyAtlasStructure>();
    structure->setAirportDatabase(database.get());
    MyAtlasCustomFilter filter;
    filter.setAtlasStructure(structure);
    filter.setType(MyAtlasFilterTypeAroundRoute);
    filter.setRadius(20);
    EXPECT_TRUE(filter.itemArray().isEmpty()); // no route
    filter.setRoute(route({{46, 2}}));
    EXPECT_TRUE(filter.itemArray().isEmpty());
    filter.setRoute(route({}));
    EXPECT_TRUE(filter.itemArray().isEmpty());
    // A second way point a tenth of a degree further east, some 4 NM, makes a leg, and the
    // aerodrome at its start is found.
    filter.setRoute(route({{46, 2}, {46, 2.1}}));
    EXPECT_EQ(codes(filter.itemArray()), QStringList({"LFAA"}));
}
