// The Cartabossy projection file: its record syntax (CR line ends, trimming, values holding "="), the values it
// yields, and the projection it builds, checked against cs2cs.
#include "MyCartabossyProjData.h"
#include "MyGeoProjection.h"
#include "MyLog.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Turns degrees into radians, the unit in which the projection data gives its angles and the
// projection takes them.
constexpr double degrees = M_PI / 180.0;
// What doubleValueForKey gives for text that holds no usable number. A missing key gives 0
// instead, so the two cases can be told apart.
constexpr double infinity = std::numeric_limits<double>::infinity();

// The records of Lambert II étendu, CR LF line ends.
QByteArray lambertFile(const QByteArray& lineEnd = "\r\n")
{
    // The first key is in capitals, with blanks round its "=" and at the end of its value, so the
    // tests built on these records also go through key folding and trimming.
    const QList<QByteArray> records {
        "PROJECTION = Lambert_Conformal_Conic ",
        "Datum=WGE",
        "Origin_Latitude=N 46 48 00.00",
        "Central_Meridian=E 002 20 14.025",
        "Std_Parallel_1=N 45 53 56.108",
        "Std_Parallel_2=N 47 41 45.652",
        "False_Easting=600000.0",
        "False_Northing=2200000",
    };
    // join() puts line ends only between records. The last record gets its own here, which
    // AMissingFalseNorthingIsZero needs in order to cut that record out together with its line
    // end.
    return records.join(lineEnd) + lineEnd;
}

// Projected metres of 48 N, 3 E.
QPointF project(const MyGeoProjection& projection)
{
    // If the conversion left the point untouched, NaN would fail every EXPECT_NEAR, whereas a
    // point of zeros could pass for a result.
    QPointF point(std::nan(""), std::nan(""));
    projection.convertLatitudeLongitudeToPoint(48.0 * degrees, 3.0 * degrees, point);
    return point;
}

TEST(MyCartabossyProjData, ACompleteFileWithCRLFLineEndsBuildsTheProjection)
{
    const MyCartabossyProjData data(lambertFile());
    EXPECT_EQ(data.projDictionary().size(), 8);
    EXPECT_EQ(data.projection(), QStringLiteral("Lambert_Conformal_Conic")); // key lower-cased, value trimmed
    EXPECT_EQ(data.datum(), QStringLiteral("WGE"));
    EXPECT_NEAR(data.originLatitude(), 46.8 * degrees, 1e-12);
    // 2° 20' 14.025" is 2 + 0.333333 + 0.003896 = 2.337229 degrees. The tolerance of 1e-9 radian
    // is about 6 mm on the ground.
    EXPECT_NEAR(data.centralMeridian(), (2 + 20 / 60.0 + 14.025 / 3600) * degrees, 1e-9);
    EXPECT_EQ(data.falseEasting(), 600000.0);
    EXPECT_EQ(data.falseNorthing(), 2200000.0);

    const auto projection = data.geoProjection();
    ASSERT_NE(projection, nullptr);
    EXPECT_EQ(projection->name(), QStringLiteral("Lambert Cartabossy"));
    EXPECT_EQ(projection->unit(), 1);
    // cs2cs +proj=lcc +lat_1=45.898919 +lat_2=47.696014 +lat_0=46.800000 +lon_0=2.337229 +x_0=600000 +y_0=2200000
    //       +k_0=0.99987742 +a=6378249.2 +rf=293.4660213 (the parameters written with six decimals).
    const QPointF point = project(*projection);
    // The point lies east of the central meridian and north of the origin latitude, so both
    // coordinates exceed the false origin: by about 49460 m in x and 133600 m in y.
    EXPECT_NEAR(point.x(), 649460.070171, 1e-5);
    EXPECT_NEAR(point.y(), 2333599.536068, 1e-5);
}

TEST(MyCartabossyProjData, LFLineEndsMakeOneRecordAndTheProjectionIsRefused)
{
    // Only CR ends a record. Without one, everything after the first "=" becomes the value of
    // "projection", and trimming removes just the last LF, leaving the blank and LF inside the
    // value.
    const MyCartabossyProjData data(lambertFile("\n"));
    ASSERT_EQ(data.projDictionary().size(), 1);
    EXPECT_TRUE(data.projection().startsWith(QStringLiteral("Lambert_Conformal_Conic \nDatum=WGE")));
    EXPECT_TRUE(data.projection().endsWith(QStringLiteral("False_Northing=2200000")));
    MyLogCapture capture;
    EXPECT_EQ(data.geoProjection(), nullptr);
    EXPECT_TRUE(capture.contains("-[MyCartabossyProjData geoProjection] unexpected projection Lambert_Conformal_Conic \nDatum=WGE"));
}

TEST(MyCartabossyProjData, RecordSyntax)
{
    struct Case {
        const char* text;
        QHash<QString, QString> records;
    };
    // Blank space after "=" is skipped, line ends included. In "a=\r\nb=2\r\nc=3" the value of "a"
    // therefore starts at "b=2" and runs to the next CR, and no key "b" appears.
    const Case cases[] = {
        {"a=1\rb=2\r", {{"a", "1"}, {"b", "2"}}},
        {"  \t\r\n KEY \t =  \t value with spaces \t\r", {{"key", "value with spaces"}}},
        {"url=http://x/?q=1\r", {{"url", "http://x/?q=1"}}},       // the value holds "="
        {"a=1\rA=2\r", {{"a", "2"}}},                              // a later record replaces an earlier one
        {"a=\r\nb=2\r\nc=3", {{"a", "b=2"}, {"c", "3"}}},          // the value is the next line
        {"a=1\rno equals sign here\r", {{"a", "1"}}},              // no "=" before the end: reading stops
        {"a=1\rb=   \r\n", {{"a", "1"}}},                          // no value before the end: reading stops
        {"a=1\rb=2", {{"a", "1"}, {"b", "2"}}},                    // the last value runs to the end
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyCartabossyProjData(QByteArray(c.text)).projDictionary(), c.records) << c.text;
}

TEST(MyCartabossyProjData, AValueFollowedDirectlyByALineEndTakesTheNextLine)
{
    // false_easting swallows the whole last record, so false_northing is no longer a key. The
    // refusal comes from the swallowed text, which does not begin with a number.
    QByteArray file = lambertFile();
    file.replace("False_Easting=600000.0", "False_Easting=");
    const MyCartabossyProjData data(file);
    EXPECT_EQ(data.projDictionary().value("false_easting"), QStringLiteral("False_Northing=2200000"));
    MyLogCapture capture;
    EXPECT_EQ(data.geoProjection(), nullptr);
    EXPECT_TRUE(capture.contains("-[MyCartabossyProjData doubleValueForKey:fromDictionary:] failed to convert value "
                                 "False_Northing=2200000 for key false_easting to double"));
}

TEST(MyCartabossyProjData, AMissingFalseNorthingIsZero)
{
    QByteArray file = lambertFile();
    file.replace("False_Northing=2200000\r\n", "");
    const MyCartabossyProjData data(file);
    MyLogCapture capture;
    // A missing key is logged but read as 0, and the projection is still built. Text that cannot
    // be converted makes geoProjection return null instead.
    const auto projection = data.geoProjection();
    ASSERT_NE(projection, nullptr);
    EXPECT_TRUE(capture.contains("-[MyCartabossyProjData doubleValueForKey:fromDictionary:] did not find "
                                 "false_northing key"));
    // The same with +y_0=0.
    const QPointF point = project(*projection);
    // x is the same as for the complete file, and y is lower by exactly the false northing:
    // 2333599.536068 - 2200000 = 133599.536068.
    EXPECT_NEAR(point.x(), 649460.070171, 1e-5);
    EXPECT_NEAR(point.y(), 133599.536068, 1e-5);
}

TEST(MyCartabossyProjData, RefusedFiles)
{
    struct Case {
        const char* from;
        const char* to;
        const char* log;
    };
    // Each case spoils one thing in a good file. An angle needs its hemisphere letter and a
    // decimal point, so "46.8" and "00,00" both fail. "1e999" is well formed but too large for a
    // double, and is refused like "inf".
    const Case cases[] = {
        {"Lambert_Conformal_Conic", "Mercator", "geoProjection] unexpected projection Mercator"},
        {"Datum=WGE", "Datum=NTF", "geoProjection] unexpected datum NTF"},
        {"Datum=WGE\r\n", "", "geoProjection] unexpected datum "},
        {"N 46 48 00.00", "46.8", "failed to convert value 46.8 for key origin_latitude to double"},
        {"N 46 48 00.00", "N 46 48 00,00", "failed to convert value N 46 48 00,00 for key origin_latitude"},
        {"False_Northing=2200000", "False_Northing=north", "failed to convert value north for key false_northing"},
        {"False_Northing=2200000", "False_Northing=inf", "failed to convert value inf for key false_northing"},
        {"False_Northing=2200000", "False_Northing=1e999", "failed to convert value 1e999 for key false_northing"},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so that no change carries over into the next case.
        QByteArray file = lambertFile();
        file.replace(c.from, c.to);
        MyLogCapture capture;
        EXPECT_EQ(MyCartabossyProjData(file).geoProjection(), nullptr) << c.to;
        EXPECT_TRUE(capture.contains(c.log)) << c.to << "\n" << capture.messages().join('\n').toStdString();
    }
}

TEST(MyCartabossyProjData, NumbersAreTheLeadingNumberOfTheText)
{
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number: "1e3x" gives 1000.
    // When no number stands at the start the result is infinity, and the word "nan" counts as no
    // number.
    const Case cases[] = {
        {"600000.5 m", 600000.5}, {"  -12.25", -12.25}, {"+7", 7}, {".5", 0.5}, {"1e3x", 1000},
        {"-", infinity}, {"m 12", infinity}, {"nan", infinity},
    };
    for (const Case& c : cases) {
        const QHash<QString, QString> records {{"n", QString::fromLatin1(c.text)}};
        // Exact comparison also works for the failure value, since infinity equals itself where
        // NaN would not.
        EXPECT_EQ(MyCartabossyProjData::doubleValueForKey("n", records), c.value) << c.text;
    }
    EXPECT_EQ(MyCartabossyProjData::doubleValueForKey("missing", {}), 0.0);
    EXPECT_EQ(MyCartabossyProjData::coordValueForKey("missing", {}), 0.0);
}

TEST(MyCartabossyProjData, ANumberWithTwoSignsIsNoNumber)
{
    // A reader that drops a leading "+" and passes the rest to a general number parser would take
    // "+-3" for -3. A second sign must make the text fail as a whole.
    for (const char* text : {"+-3", "-+3", "++3", "--3", "+-.5"}) {
        const QHash<QString, QString> records {{"n", QString::fromLatin1(text)}};
        EXPECT_EQ(MyCartabossyProjData::doubleValueForKey("n", records), infinity) << text;
    }
}

TEST(MyCartabossyProjData, BinaryNoiseIsHarmless)
{
    // The formula gives the same bytes on every run, so a failure can be repeated. The largest
    // product, 8191 * 40503, is about 332 million and fits in an int.
    QByteArray noise(8192, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 40503) >> 3);
    // Ends the data with empty keys and values, so that the search for the next "=" or CR runs up
    // to the very end of the buffer.
    noise += "=\r=\r\r==";
    const MyCartabossyProjData data(noise);
    EXPECT_EQ(data.geoProjection(), nullptr);
}

} // namespace
