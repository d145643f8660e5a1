// Reference values come from PROJ's geod on the same sphere:
//   geod +a=6371000 +b=6371000 -I -f %.12f -F %.6f   (input "lat1 lon1 lat2 lon2" in degrees)
#include "MyGeodesy.h"
#include "MyLog.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
double rad(double degrees) { return degrees * MyDegreesToRadians; }

// Angles are kept in degrees, as geod prints them, and turned into radians only in the test.
struct Leg {
    double lat1, lon1, lat2, lon2; // degrees
    double courseDegrees;          // geod's forward azimuth, in (-180, 180]
    double metres;
    const char* what;
};

// Courses close to due east are where a sine-based formula loses most digits, because the sine is
// flat around 90 degrees. The other legs lead into different quadrants, over the equator's
// southern side and across longitude 180.
const Leg referenceLegs[] = {
    {46, 1, 46.0000001, 1.001, 89.991392278540, 77.242487, "77 m nearly east (acos/asin form gives NaN)"},
    {48, 2, 47.97, 6, 89.155520024468, 297687.535181, "300 km nearly east, slightly south (1.7 deg off before)"},
    {46, 0, 45.99, 3, 89.195807542945, 231737.368110, "230 km nearly east, slightly south"},
    {0, 0, 5.729577951308232, -5.729577951308232, -44.856521780068, 900243.315993, "north-west from the equator"},
    {47, 3, 43, -1, -143.303787538059, 544575.656523, "south-west"},
    {43.6, 1.4, 48.8, -2.3, -24.898460380151, 644335.758479, "north-west"},
    {45, 5, 45.001, 5.001, 35.263800423244, 136.185020, "short north-east"},
    {-30, 10, -30.0001, 12, 90.503346474986, 192592.721062, "southern hemisphere nearly east"},
    {10, 179, 12, -179, 44.282298837259, 311622.025301, "across the antimeridian"},
};

} // namespace

TEST(MyGeodesy, DistanceAndCourseMatchGeodOnTheSphere)
{
    for (const Leg& leg : referenceLegs) {
        SCOPED_TRACE(leg.what);
        const double lat1 = rad(leg.lat1), lon1 = rad(leg.lon1), lat2 = rad(leg.lat2), lon2 = rad(leg.lon2);
        EXPECT_NEAR(MyGeodeticDistance(lat1, lon1, lat2, lon2), leg.metres, 1e-5);
        // Brings geod's signed azimuth into [0, 2π): −143.3 degrees becomes 216.7, while 89.2
        // becomes 449.2 and returns to 89.2. The turn is added first because fmod keeps the sign
        // of its first argument.
        const double expected = std::fmod(rad(leg.courseDegrees) + 2 * pi, 2 * pi);
        const double course = MyAzimuth(lat1, lon1, lat2, lon2);
        // Stops at once on NaN, so that the failure names the real cause and not a missed
        // tolerance.
        ASSERT_FALSE(std::isnan(course));
        EXPECT_NEAR(course, expected, 1e-9);
    }
}

TEST(MyGeodesy, DistanceEdges)
{
    // One degree along a meridian is 6371000 × π / 180 = 111194.93 m.
    EXPECT_NEAR(MyGeodeticDistance(0.2, 0.1, 0.2 + pi / 180, 0.1), 111194.93, 0.005);
    EXPECT_EQ(MyGeodeticDistance(0.7, 0.1, 0.7, 0.1), 0.0);
    // Antipodes: rounding may push the haversine past 1, which is clamped.
    EXPECT_NEAR(MyGeodeticDistance(0, 0, 0, pi), 20015086.796021, 1e-5);
    // The opposite point of 45 north, 10 east is 45 south, 170 west, so the distance is half the
    // circumference, π × 6371000 m.
    EXPECT_NEAR(MyGeodeticDistance(rad(45), rad(10), rad(-45), rad(-170)), 20015086.796021, 1e-5);
}

TEST(MyGeodesy, CourseAlongParallelsAndMeridians)
{
    // Compared exactly. Points of equal latitude give the course along the parallel: from
    // longitude 0.2 to 0.3 at latitude 0.8 the great circle would start about 0.036 radians short
    // of π/2, yet π/2 is expected.
    struct Case {
        double lat1, lon1, lat2, lon2, expected;
    } const cases[] = {
        {0, 0, 0, 0.1, pi / 2},
        {0, 0, 0, -0.1, 3 * pi / 2},
        {0, 0, -0.1, 0, pi},
        {0, 0, 0.1, 0, 0},
        {0.8, 0.3, 0.8, 0.2, 4.71238898038469},
        {0.8, 0.2, 0.8, 0.3, 1.5707963267948966},
        {0.8, 0.2, 0.7, 0.2, pi},
    };
    MyLogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(MyAzimuth(c.lat1, c.lon1, c.lat2, c.lon2), c.expected) << c.lat1 << " " << c.lon1 << " " << c.lat2;
    // None of these special directions may be mistaken for identical points, which would log a
    // message.
    EXPECT_TRUE(log.messages().isEmpty());

    const double northWest = MyAzimuth(0, 0, 0.1, -0.1);
    EXPECT_GT(northWest, 3 * pi / 2);
    EXPECT_LT(northWest, 2 * pi);
}

TEST(MyGeodesy, CourseStaysBelowTwoPi)
{
    // Nearly due north but a hair to the west: atan2 gives a tiny negative angle.
    const double course = MyAzimuth(0.5, 0.1, 0.6, std::nextafter(0.1, 0.0));
    EXPECT_GE(course, 0.0);
    // Adding 2π to an angle this small rounds to 2π itself, so wrapping alone would break the
    // upper limit.
    EXPECT_LT(course, 2 * pi);
}

TEST(MyGeodesy, IdenticalPointsGiveZeroAndOneDiagnostic)
{
    MyLogCapture log;
    EXPECT_EQ(MyAzimuth(0.8, 0.1, 0.8, 0.1), 0.0);
    // Compares the whole list, so a second message would fail as well as a missing one.
    EXPECT_EQ(log.messages(),
              QStringList {QStringLiteral("MyAzimuth: from and to points are identical ; can't calcuate azimuth")});
}
