/*
 * Checks the magnetic variation, in radians and positive to the east, at two levels. MyMagVar
 * takes just a position and answers for one fixed date, while SGMagVar also takes a Julian day and
 * a model number and fills six field components. The tests tie the first to the second, check the
 * components against the returned angle, and compare the models with one another. Dates reach
 * SGMagVar through yymmdd_to_julian_days, which has its own test.
 */
#include "MyMagVar.h"
#include "MyPrecondition.h"
#include "SGMagVar.h"
#include "TestRoutes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using test::radians;

TEST(MyMagVar, VariationOverFranceAtTheFixedDate)
{
    struct Case {
        double latitude;
        double longitude;
        double expected; // radians
    };
    const Case cases[] = {
        {48.75, 2.1, -0.0183},
        {43.6, 1.37, -0.0148},
        {46.0, 5.0, 0.0008},
    };
    // The expected values have four decimals, so rounding alone explains up to 0.00005; the
    // tolerance leaves 0.00001 beyond that.
    for (const Case& c : cases)
        EXPECT_NEAR(MyMagVar(radians(c.latitude), radians(c.longitude)), c.expected, 0.00006)
            << c.latitude << " " << c.longitude;
}

TEST(MyMagVar, SameAnswerAtEveryCallAndFixedDate)
{
    const double first = MyMagVar(radians(48.75), radians(2.1));
    EXPECT_EQ(MyMagVar(radians(48.75), radians(2.1)), first);
    std::array<double, 6> field;
    // Exact equality ties MyMagVar to day 2454102, which is 1 January 2007, and to model 9;
    // another date or model would show here.
    EXPECT_EQ(SGMagVar(radians(48.75), radians(2.1), 0.0, 2454102, 9, field), first);
}

TEST(MyMagVar, FiniteAtThePolesAndAcrossTheGlobe)
{
    for (double latitude : {-90.0, -89.999, 0.0, 89.999, 90.0}) {
        for (double longitude : {-180.0, -45.0, 0.0, 90.0, 180.0}) {
            const double variation = MyMagVar(radians(latitude), radians(longitude));
            EXPECT_TRUE(std::isfinite(variation)) << latitude << " " << longitude;
            // Pi is the limit of what atan2 can return, so this holds however the field is turned
            // near a pole.
            EXPECT_LE(std::abs(variation), std::numbers::pi);
        }
    }
}

TEST(SGMagVar, FieldComponentsAgreeWithTheDeclination)
{
    // Entries 3 and 4 are the horizontal parts, north and east, and entry 5 is the vertical one,
    // positive downwards.
    std::array<double, 6> field;
    const double variation = SGMagVar(radians(48.75), radians(2.1), 0.0, yymmdd_to_julian_days(7, 1, 1), 9, field);
    EXPECT_DOUBLE_EQ(variation, std::atan2(field[4], field[3]));
    // Near Paris: horizontal intensity about 21 000 nT, vertical about 42 000 nT downwards.
    EXPECT_NEAR(std::hypot(field[3], field[4]), 21000, 1000);
    EXPECT_NEAR(field[5], 42000, 1500);
    EXPECT_EQ(field[4], field[2]);
}

// Two models of the same epoch, transcribed from different tables, give nearly the same field everywhere: a
// mistyped coefficient shows as a larger difference.
TEST(SGMagVar, ModelsOfTheSameEpochAgree)
{
    struct Pair {
        int first;
        int second;
        int64_t date;
        double tolerance; // nT, per component
    };
    // The pairs link all four models, 8 to 9 to 7 to 6, so each table is held against at least one
    // other.
    const Pair pairs[] = {
        {9, 8, yymmdd_to_julian_days(7, 1, 1), 100}, // IGRF 2005 and WMM2005
        {7, 6, yymmdd_to_julian_days(2, 1, 1), 300}, // IGRF 2000 (degree 10, whole nT) and WMM2000
        {9, 7, yymmdd_to_julian_days(5, 1, 1), 500}, // IGRF 2005 and IGRF 2000 carried forward five years
    };
    std::array<double, 6> a;
    std::array<double, 6> b;
    for (const Pair& pair : pairs) {
        for (double latitude = -80; latitude <= 80; latitude += 20) {
            // The loop stops before 180, which is the same meridian as -180. Nine latitudes and
            // twelve longitudes give 108 positions for each pair.
            for (double longitude = -180; longitude < 180; longitude += 30) {
                SGMagVar(radians(latitude), radians(longitude), 0.0, pair.date, pair.first, a);
                SGMagVar(radians(latitude), radians(longitude), 0.0, pair.date, pair.second, b);
                for (int i = 3; i < 6; ++i)
                    EXPECT_NEAR(a[i], b[i], pair.tolerance) << "models " << pair.first << "/" << pair.second
                                                             << " component " << i << " at " << latitude << " "
                                                             << longitude;
            }
        }
    }
}

TEST(SGMagVar, ModelsThatAreNotCarriedAreRefused)
{
    std::array<double, 6> field;
    // The position and date are ordinary, so the model number is the cause of the refusal. Numbers
    // 5 and 10 lie just outside the models 6 to 9 used above.
    for (int model : {0, 1, 5, 10})
        EXPECT_THROW(SGMagVar(0.8, 0.03, 0.0, 2454102, model, field), MyPreconditionError) << model;
}

TEST(SGMagVar, JulianDayNumbers)
{
    EXPECT_EQ(yymmdd_to_julian_days(7, 1, 1), 2454102);
    // Neither 2005 nor 2006 is a leap year, hence 2 x 365 = 730 days.
    EXPECT_EQ(yymmdd_to_julian_days(5, 1, 1), 2454102 - 730);
    // Two-digit years turn over at 50: 50 means 1950 and 49 means 2049. The two days lie 36524
    // apart, which is 100 x 365 plus 25 leap days, less one.
    EXPECT_EQ(yymmdd_to_julian_days(50, 1, 1), 2433283);  // 1950
    EXPECT_EQ(yymmdd_to_julian_days(49, 12, 31), 2469807); // 2049
}
