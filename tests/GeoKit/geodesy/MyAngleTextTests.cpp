/*
 * Checks the conversion of angles in radians to degree, minute and second text and back. Expected
 * angles are built from degrees by a small helper, and tables of cases run through the printing
 * and the parsing functions. Infinity serves throughout as the sign of a failed parse, so the
 * tables can hold good and bad input side by side. The last test joins both directions and allows
 * only for the rounding of the printed seconds.
 */
#include "MyAngleText.h"
#include "MyGeodesy.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

double radians(double degrees, double minutes, double seconds)
{
    // Gives a positive angle only; cases for south and west negate the whole result, so that
    // minutes and seconds take the sign too.
    return (degrees + minutes / 60.0 + seconds / 3600.0) * MyDegreesToRadians;
}

constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

TEST(MyAngleText, DegreesMinutesSecondsFromRadians)
{
    const MyDMS south = MyDMSFromRadians(-0.5); // 28.6478897565... degrees
    EXPECT_EQ(south.sign, -1);
    EXPECT_EQ(south.degrees, 28);
    EXPECT_EQ(south.minutes, 38);
    // The exact value is about 52.403, which is further from 52.40 than this comparison allows, so
    // the seconds must already be rounded to hundredths.
    EXPECT_FLOAT_EQ(south.seconds, 52.40f);

    // 59.996 seconds round to 60.00 and carry into minutes, then degrees.
    const MyDMS carried = MyDMSFromRadians(radians(45, 59, 59.996));
    EXPECT_EQ(carried.sign, 1);
    EXPECT_EQ(carried.degrees, 46);
    EXPECT_EQ(carried.minutes, 0);
    EXPECT_EQ(carried.seconds, 0.0f);
}

TEST(MyAngleText, PlainText)
{
    // The same angle is printed both ways to show the padding: degrees take two digits as a
    // latitude and three as a longitude.
    struct Case {
        double angle;
        bool isLongitude;
        const char* text;
    } const cases[] = {
        {-0.5, false, "S 28 38 52.40"},
        {-0.5, true, "W 028 38 52.40"},
        {radians(45, 13, 5), false, "N 45 13 05.00"},
        {radians(5, 50, 55), true, "E 005 50 55.00"},
        {radians(45, 59, 59.996), false, "N 46 00 00.00"},
        {0.0, true, "E 000 00 00.00"},
        {radians(179, 59, 12.5), true, "E 179 59 12.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyStringFromRadians(c.isLongitude, false, c.angle), QString::fromLatin1(c.text)) << c.text;
}

TEST(MyAngleText, LocalizedTextUsesTheUsersDecimalSeparator)
{
    // A default-constructed QLocale copies the current default. The default is global to the
    // process, so it must be put back at the end or later tests would print decimal commas.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(MyLocalizedStringFromRadians(false, -0.5), QStringLiteral("S 28 38 52,40"));
    EXPECT_EQ(MyStringFromRadians(false, false, -0.5), QStringLiteral("S 28 38 52.40"));
    EXPECT_NEAR(MyRadiansFromLocalizedString(QStringLiteral("s 28 38 52,40")), -0.5, 1e-7);
    // The localized parser takes only the user's separator, so the text that the plain parser
    // reads on the next line fails here.
    EXPECT_EQ(MyRadiansFromLocalizedString(QStringLiteral("s 28 38 52.40")), inf);
    EXPECT_NEAR(MyRadiansFromString(QStringLiteral("s 28 38 52.40"), false), -0.5, 1e-7);
    QLocale::setDefault(saved);
}

TEST(MyAngleText, NonFiniteAnglesPrintAMarker)
{
    // The last two values are finite but far too large for a count of degrees, and must give the
    // marker just as infinities and NaN do.
    for (double angle : {inf, -inf, std::nan(""), 1e300, -std::numeric_limits<double>::max()}) {
        EXPECT_EQ(MyStringFromRadians(true, false, angle), QString::fromLatin1(MyInvalidAngleText)) << angle;
        EXPECT_EQ(MyDMSFromRadians(angle).seconds, std::numeric_limits<float>::infinity());
    }
    EXPECT_EQ(MyRadiansFromString(QString::fromLatin1(MyInvalidAngleText), false), inf);
}

TEST(MyAngleText, ParsesHemisphereOnExactlyOneSide)
{
    // Case and white space do not matter, and letters may touch the number. Two letters on one
    // side are accepted and give a positive angle, even "SS". Only the seconds may have a fraction
    // or an exponent.
    struct Case {
        const char* text;
        double radians; // inf: the parse fails
    } const cases[] = {
        {"N 45 13 05", radians(45, 13, 5)},
        {"45 13 05 N", radians(45, 13, 5)},
        {"s 45 13 5.5", -radians(45, 13, 5.5)},
        {"45 13 5.5 w", -radians(45, 13, 5.5)},
        {"  E\n005 50\t55.25  ", radians(5, 50, 55.25)},
        {"N45 13 05", radians(45, 13, 5)},
        {"NE 45 0 0", radians(45, 0, 0)},
        {"SS 45 0 0", radians(45, 0, 0)},
        {"W 1 2 3e1", -radians(1, 2, 30)},
        {"N 45 13", inf},
        {"45 13 05", inf},
        {"N 45 13 05 E", inf},
        {"45°13′05″N", inf},
        {"N 45 13 05 x", inf},
        {"N 45.5 13 05", inf},
        {"", inf},
        {"N", inf},
        {"N 45 13 1e99", inf},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const double parsed = MyRadiansFromString(text, false);
        // Infinity needs an exact comparison, because the difference of two infinities is NaN and
        // fits no tolerance.
        if (c.radians == inf) {
            EXPECT_EQ(parsed, inf) << c.text;
            const MyDMS dms = MyDMSFromString(text, false);
            EXPECT_EQ(dms.sign, 0) << c.text;
            EXPECT_EQ(dms.seconds, std::numeric_limits<float>::infinity()) << c.text;
        } else {
            // Seconds are read in single precision.
            EXPECT_NEAR(parsed, c.radians, 1e-9) << c.text;
        }
    }
    const MyDMS northEast = MyDMSFromString(QStringLiteral("NE 45 0 0"), false);
    EXPECT_EQ(northEast.sign, 1);
    EXPECT_EQ(northEast.degrees, 45);
}

TEST(MyAngleText, TextRoundTrip)
{
    for (double angle : {0.7891234, -0.0123456, 1.5, -3.1}) {
        const QString text = MyStringFromRadians(true, false, angle);
        // Printing rounds to hundredths of a second, so the angle may move by half of that, 0.005
        // seconds or about 2.4e-8 radians.
        EXPECT_NEAR(MyRadiansFromString(text, false), angle, 0.005 / 3600 * MyDegreesToRadians) << text.toStdString();
    }
}
