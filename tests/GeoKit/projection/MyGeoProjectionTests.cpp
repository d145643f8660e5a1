// Expected coordinates come from PROJ's command-line tool on the same parameters, with PROJ's own degree-minute
// notation where ours says "59o40'":
//   echo "<lon> <lat>" | proj -f %.6f +proj=lcc +lat_1=59d40' +lat_2=69d20' +ellps=WGS84 +units=m
#include "MyGeoProjection.h"
#include "MyGeodesy.h"
#include "MyLog.h"

#include <QThread>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>
#include <vector>

namespace {

using Factory = std::shared_ptr<const MyGeoProjection> (*)();

// One expected conversion. It holds the factory function rather than a projection, so building the
// table creates no projection before the tests run.
struct Reference {
    Factory projection;
    const char* name;
    double latitude, longitude; // degrees
    double x, y;                // metres
};

// The Plate Carrée rows can be checked by hand as radians · 6378137: 5° gives x 556597.45. Rows
// with round results, such as 46.8, 2.337229166667 giving 600000, 2200000, lie at the projection's
// own origin.
const Reference references[] = {
    {&MyGeoProjection::flatSquareProjection, "Plate Carrée", 45, 5, 556597.453966, 5009377.085697},
    {&MyGeoProjection::flatSquareProjection, "Plate Carrée", -30, 120, 13358338.895193, -3339584.723798},
    {&MyGeoProjection::ignProjection, "Lambert IGN", 48.8566, 2.3522, 601099.083002, 2428660.145939},
    {&MyGeoProjection::ignProjection, "Lambert IGN", 43.2965, 5.3698, 846425.175292, 1815262.230807},
    {&MyGeoProjection::lambert2Projection, "Lambert II", 48.8566, 2.3522, 601099.218000, 2428688.180242},
    {&MyGeoProjection::lambert2Projection, "Lambert II", 43.2965, 5.3698, 846455.388563, 1815215.061206},
    {&MyGeoProjection::lambert2eProjection, "Lambert II Etendue", 46.8, 2.337229166667, 600000, 2200000},
    {&MyGeoProjection::lambert2eProjection, "Lambert II Etendue", 48.8566, 2.3522, 601099.083258, 2428660.147645},
    {&MyGeoProjection::lambert2eProjection, "Lambert II Etendue", 43.2965, 5.3698, 846425.178061, 1815262.228143},
    {&MyGeoProjection::jeppesenEuropeProjection, "Lambert Jeppesen Europe", 50, 10, 693630.749260, 6153155.664171},
    {&MyGeoProjection::jeppesenEuropeProjection, "Lambert Jeppesen Europe", 40, -5, -422032.171106, 5033568.372877},
    {&MyGeoProjection::norwayProjection, "Lambert Norvège", 60, 10, 555438.347633, 8072008.603718},
    {&MyGeoProjection::norwayProjection, "Lambert Norvège", 69, 18, 710189.559676, 9130414.906130},
    {&MyGeoProjection::northSwedenProjection, "Lambert Suède Nord", 66, 20, 892537.797480, 8947356.239198},
    {&MyGeoProjection::centralSwedenProjection, "Lambert Suède Centre", 62, 15, 778781.000232, 8219205.018258},
    {&MyGeoProjection::southSwedenProjection, "Lambert Suède Sud", 58, 14, 821724.968769, 7557201.399574},
    {&MyGeoProjection::malmoSwedenProjection, "Lambert Suède Malmö", 55.6, 13, 814966.657584, 7088524.913474},
    {&MyGeoProjection::northMoroccoProjection, "Lambert Maroc Nord", 34, -6, -553699.261991, 4035480.706590},
    {&MyGeoProjection::southMoroccoProjection, "Lambert Maroc Sud", 28, -10, -981459.132498, 3257573.691513},
    {&MyGeoProjection::swissProjection, "Lambert Suisse", 46.95240555555556, 7.439583333333333, 600000, 200000},
    {&MyGeoProjection::swissProjection, "Lambert Suisse", 47.5, 8.5, 679887.085062, 261413.306967},
};

// The conversions take and return radians, while the expected values are written in degrees.
double rad(double degrees) { return degrees * MyDegreesToRadians; }

} // namespace

TEST(MyGeoProjection, BuiltInProjectionsMatchProjAndRoundTrip)
{
    // Captures from before the first factory call, so that the check at the end covers creation as
    // well as both conversions of every row.
    MyLogCapture log;
    for (const Reference& r : references) {
        // Names the row in a failure message, since all rows share the same assertions.
        SCOPED_TRACE(r.name);
        const auto projection = r.projection();
        ASSERT_NE(projection, nullptr);
        EXPECT_EQ(projection->name(), QString::fromUtf8(r.name));
        // Plate Carrée is the only built-in projection here with unit 0.
        EXPECT_EQ(projection->unit(), projection == MyGeoProjection::flatSquareProjection() ? 0 : 1);
        EXPECT_EQ(projection, r.projection()); // made once

        // No row expects (-1, -1), so a conversion that reported success without writing the point
        // would fail below.
        QPointF point(-1, -1);
        ASSERT_TRUE(projection->convertLatitudeLongitudeToPoint(rad(r.latitude), rad(r.longitude), point));
        // The tolerance is a hundredth of a millimetre, well above the rounding of the six
        // decimals in the table.
        EXPECT_NEAR(point.x(), r.x, 1e-5);
        EXPECT_NEAR(point.y(), r.y, 1e-5);

        double latitude = 0, longitude = 0;
        // Feeds the computed point back, not the rounded one from the table, so only the
        // projection's own error counts. 1e-11 radians is less than a tenth of a millimetre on the
        // ground.
        ASSERT_TRUE(projection->convertPointToLatitudeLongitude(point, latitude, longitude));
        EXPECT_NEAR(latitude, rad(r.latitude), 1e-11);
        EXPECT_NEAR(longitude, rad(r.longitude), 1e-11);
    }
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(MyGeoProjection, DegreeMinuteParameters)
{
    // With seconds and a hemisphere letter; PROJ's reference written 46d48' and 2d20'14.025"E.
    const auto projection = MyGeoProjection::create(
        QStringLiteral("Test"), 1,
        {QStringLiteral("proj=lcc"), QStringLiteral("lat_1=46o48'"), QStringLiteral("lon_0=2o20'14.025\"E"),
         QStringLiteral("x_0=600000"), QStringLiteral("y_0=200000"), QStringLiteral("ellps=clrk80"),
         QStringLiteral("units=m")});
    ASSERT_NE(projection, nullptr);
    QPointF point;
    ASSERT_TRUE(projection->convertLatitudeLongitudeToPoint(rad(48.5), rad(2.5), point));
    // Plausible by size: 48.5° is 1.7° north of 46°48', about 189 km above y_0 = 200000, and 2.5°
    // is about 12 km east of the central meridian. Dropping the 48 minutes would move y by some 89
    // km.
    EXPECT_NEAR(point.x(), 612034.904401, 1e-5);
    EXPECT_NEAR(point.y(), 389051.814014, 1e-5);
}

TEST(MyGeoProjection, AnyNumberOfParameters)
{
    QStringList parameters {QStringLiteral("proj=eqc")};
    // Repeating one harmless parameter makes the list 42 entries long, with the one that matters
    // at the very end.
    for (int i = 0; i < 40; ++i)
        parameters.append(QStringLiteral("ellps=GRS80"));
    parameters.append(QStringLiteral("lon_0=10"));
    const auto projection = MyGeoProjection::create(QStringLiteral("Long"), 0, parameters);
    ASSERT_NE(projection, nullptr);
    QPointF point;
    ASSERT_TRUE(projection->convertLatitudeLongitudeToPoint(0, rad(10), point));
    // With lon_0=10, longitude 10° is the central meridian and gives x 0; had the parameter been
    // lost, x would be about 1113 km.
    EXPECT_NEAR(point.x(), 0, 1e-9); // the last parameter was read
}

TEST(MyGeoProjection, RefusedParameters)
{
    MyLogCapture log;
    EXPECT_EQ(MyGeoProjection::create(QStringLiteral("Bad"), 1, {QStringLiteral("proj=nosuchprojection")}), nullptr);
    // Needed before first(), which must not be called on an empty list.
    ASSERT_EQ(log.messages().size(), 1);
    const QString message = log.messages().first();
    // Only the fixed start and the closing bracket are compared, because the text between them is
    // PROJ's own error message.
    EXPECT_TRUE(message.startsWith(QStringLiteral("-[MyGeoProjection initWithName:unit:params:] pj_init() failed (")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(u')'));
    // Longer than the same message with empty brackets means that a reason was really filled in.
    EXPECT_GT(message.size(), QStringLiteral("-[MyGeoProjection initWithName:unit:params:] pj_init() failed ()").size());
}

TEST(MyGeoProjection, FailedPointConversionsWriteNothing)
{
    const auto lambert = MyGeoProjection::lambert2eProjection();
    MyLogCapture log;
    // Recognisable values, to show that a failed conversion leaves the caller's point alone.
    QPointF point(7, 8);
    // The south pole has no image in this northern conic projection: it would lie infinitely far
    // away.
    EXPECT_FALSE(lambert->convertLatitudeLongitudeToPoint(-std::numbers::pi / 2, 0, point));
    EXPECT_EQ(point, QPointF(7, 8));
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().first().startsWith(
        QStringLiteral("-[MyGeoProjection convertLatitude:longitude:toPoint:] pj_fwd() failed (")));

    const auto ortho = MyGeoProjection::create(QStringLiteral("Ortho"), 1,
                                               {QStringLiteral("proj=ortho"), QStringLiteral("lat_0=45"),
                                                QStringLiteral("R=6371000")});
    ASSERT_NE(ortho, nullptr);
    // Drops the message of the first failure, so that the count below covers the inverse
    // conversion alone.
    log.clear();
    double latitude = 1, longitude = 2;
    // An orthographic map is a disc with the sphere's radius, here 6371000 m, so a point at 1e8
    // lies far outside it and has no latitude or longitude.
    EXPECT_FALSE(ortho->convertPointToLatitudeLongitude(QPointF(1e8, 1e8), latitude, longitude));
    EXPECT_EQ(latitude, 1);
    EXPECT_EQ(longitude, 2);
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().first().startsWith(
        QStringLiteral("-[MyGeoProjection convertPoint:toLatitude:longitude:] pj_inv() failed (")));
    // Coordinates are logged in full, without an exponent: 1e8 appears as 100000000.
    EXPECT_TRUE(log.messages().first().endsWith(QStringLiteral(") for point {100000000, 100000000}")));
}

TEST(MyGeoProjection, Boxes)
{
    const auto lambert = MyGeoProjection::lambert2eProjection();
    // A zero-size rectangle at one point gives a zero-size box at that point.
    MyGeoBounds bounds {};
    ASSERT_TRUE(lambert->convertRectToGeoBounds(QRectF(600000, 2200000, 0, 0), bounds));
    EXPECT_NEAR(bounds.minlat, rad(46.8), 1e-11);
    // Strict equality is right here: all four corners are the same point and give the same result.
    EXPECT_EQ(bounds.minlat, bounds.maxlat);
    EXPECT_NEAR(bounds.minlon, rad(2.337229166667), 1e-11);
    EXPECT_EQ(bounds.minlon, bounds.maxlon);

    // France's box: the corners' projected box holds every corner.
    const MyGeoBounds france {rad(43.2965), rad(48.8566), rad(2.3522), rad(5.3698)};
    QRectF rect;
    ASSERT_TRUE(lambert->convertGeoBoundsToRect(france, rect));
    // Corners from proj: (601216.824250, 1810507.830105), (846425.178061, 1815262.228143),
    // (822580.859733, 2432954.505921), (601099.083258, 2428660.147645).
    EXPECT_NEAR(rect.x(), 601099.083258, 1e-5);
    EXPECT_NEAR(rect.y(), 1810507.830105, 1e-5);
    EXPECT_NEAR(rect.x() + rect.width(), 846425.178061, 1e-5);
    EXPECT_NEAR(rect.y() + rect.height(), 2432954.505921, 1e-5);
    MyGeoBounds back {};
    ASSERT_TRUE(lambert->convertRectToGeoBounds(rect, back));
    // The way back may only grow the box, because the upright rectangle also holds ground outside
    // the slanted image of the original one. The 1e-12 allows for rounding.
    EXPECT_LE(back.minlat, france.minlat + 1e-12);
    EXPECT_GE(back.maxlat, france.maxlat - 1e-12);

    // Failures: the zero rectangle, MyZeroGeoBounds.
    MyLogCapture log;
    // Preset to a nonzero rectangle so that the reset on failure is visible. Unlike the
    // single-point conversions, the box conversions do overwrite their output when they fail.
    rect = QRectF(1, 2, 3, 4);
    EXPECT_FALSE(lambert->convertGeoBoundsToRect({-std::numbers::pi / 2, 0.1, 0, 0.1}, rect));
    EXPECT_EQ(rect, QRectF(0, 0, 0, 0));
    // Both southern corners lie at the pole, yet the box is reported once, with its minimum corner
    // in degrees, minutes and seconds.
    EXPECT_EQ(log.count(QStringLiteral("-[MyGeoProjection convertGeoBounds:toRect:] failed to convert geo bounds "
                                       "minlat=S 90 00 00.00, minlon=E 000 00 00.00")),
              1);
    const auto ortho = MyGeoProjection::create(QStringLiteral("Ortho"), 1,
                                               {QStringLiteral("proj=ortho"), QStringLiteral("R=6371000")});
    bounds = MyGeoBounds {0, 0, 0, 0};
    // The corner (0, 0) converts, but those at x 1e8 are off the disc; one failing corner is
    // enough to fail the whole rectangle.
    EXPECT_FALSE(ortho->convertRectToGeoBounds(QRectF(0, 0, 1e8, 1), bounds));
    EXPECT_EQ(bounds, MyZeroGeoBounds);
    // The failure value has its minimum above its maximum, so it can't be confused with a real
    // box, not even a zero-size one where the two are equal.
    EXPECT_GT(bounds.minlat, bounds.maxlat);
    EXPECT_EQ(log.count(QStringLiteral("-[MyGeoProjection convertRect:toGeoBounds:] failed to project "
                                       "{{0, 0}, {100000000, 1}}")),
              1);
}

TEST(MyGeoProjection, Description)
{
    // create() without arguments gives the Plate Carrée projection.
    EXPECT_EQ(MyGeoProjection::create()->description(), QStringLiteral("PROJECTION 'Plate Carrée' {}"));
    EXPECT_EQ(MyGeoProjection::lambert2eProjection()->description(),
              QStringLiteral("PROJECTION 'Lambert II Etendue' {}"));
}

TEST(MyGeoProjection, OneProjectionFromSeveralThreads)
{
    const auto lambert = MyGeoProjection::lambert2eProjection();
    // Atomic because all four threads may increment it at once.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, since the loop changes t while the threads run.
        // The rest is captured by reference and outlives them thanks to the joins below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Failures (south pole) interleave with successes: each call must see its own result.
                QPointF point;
                // Every third call of a thread fails, shifted by its number: at i = 0 threads 0
                // and 3 fail while 1 and 2 succeed.
                const bool fails = (i + t) % 3 == 0;
                const bool ok = lambert->convertLatitudeLongitudeToPoint(fails ? -std::numbers::pi / 2 : rad(46.8),
                                                                         rad(2.337229166667), point);
                // Counts a result that contradicts the expectation, or a success with the wrong
                // point. The point is not looked at after a failure, when it has not been written.
                if (ok == fails || (ok && (std::abs(point.x() - 600000) > 1e-4 || std::abs(point.y() - 2200000) > 1e-4)))
                    ++wrong;
            }
        });
    }
    MyLogCapture log; // keeps the failures' lines out of the output
    // All threads must be finished before the count is read and before the locals they refer to
    // are destroyed.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}
