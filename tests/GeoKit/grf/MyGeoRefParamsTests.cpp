// .grf files: loading with faulty values left out, the reference from two, three and half-turn tie points, writing.
// The projection in the fixtures is an equirectangular one on a sphere of radius 1 000 000 m, so a tie point at
// latitude φ, longitude λ (radians) is the world point (1e6·λ, 1e6·φ) and every expected value is hand-computed.
#include "MyGeoRefParams.h"
#include "MyLog.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// The numbers are passed as text and reach the file digit for digit. The location is written "{x,
// y}" in pixels, the angles are in radians.
QString tiePoint(const char* location, const char* latitude, const char* longitude)
{
    return QStringLiteral("<dict><key>tiePointLocation</key><string>%1</string>"
                          "<key>referenceSpotLatitude</key><real>%2</real>"
                          "<key>referenceSpotLongitude</key><real>%3</real></dict>")
        .arg(QLatin1String(location), QLatin1String(latitude), QLatin1String(longitude));
}

// Adds the XML heading and the root element; the body must be one complete value, which the
// refusal tests break on purpose.
QString plist(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">%1</plist>\n")
        .arg(body);
}

// A chart of 2000 × 1500 pixels with the projection described above and no clipping rectangles, so
// loading it also fills in the default one.
QString grf(const QString& tiePoints, const QString& extra = QString())
{
    return plist(QStringLiteral("<dict><key>size</key><string>{2000, 1500}</string>"
                                "<key>projectionParams</key><array><string>proj=eqc</string>"
                                "<string>R=1000000</string></array>"
                                "<key>tiePointArray</key><array>%1</array>%2</dict>")
                     .arg(tiePoints, extra));
}

// Googletest builds a new fixture for each test, so every test has an empty folder that is removed
// when the test ends.
class GRFTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = _dir.filePath(name);
        // The file closes when this function returns, so its bytes are on disk before the caller
        // opens the path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString write(const QString& name, const QString& text) { return write(name, text.toUtf8()); }

    QTemporaryDir _dir;
};

// Failures here do not stop the test, so one run shows every pixel that is off, each named in its
// message.
void expectWorld(const MyGeoReference& reference, QPointF pixel, QPointF world, double tolerance)
{
    const QPointF mapped = reference.convertToWorldPoint(pixel);
    EXPECT_NEAR(mapped.x(), world.x(), tolerance) << "pixel " << pixel.x() << ", " << pixel.y();
    EXPECT_NEAR(mapped.y(), world.y(), tolerance) << "pixel " << pixel.x() << ", " << pixel.y();
}

TEST_F(GRFTest, TwoTiePointsFixTheBasePixelAndTheSecondPixel)
{
    // The points lie 1000 pixels and 0.01 radians apart, which is 10000 m on this sphere, so the
    // scale is 10 m per pixel.
    const auto params = MyGeoRefParams::create(write(
        "two.grf", grf(tiePoint("{100, 200}", "0.8", "0.03") + tiePoint("{1100, 200}", "0.8", "0.04"))));
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->size(), QSizeF(2000, 1500));
    ASSERT_EQ(params->tiePointArray().size(), 2);
    const auto reference = params->reference();
    ASSERT_NE(reference, nullptr);
    // The base tie point fixes the translation and is held to the tightest tolerance; errors in
    // scale and rotation grow with the distance from it.
    expectWorld(*reference, QPointF(100, 200), QPointF(30000, 800000), 0.01);
    expectWorld(*reference, QPointF(1100, 200), QPointF(40000, 800000), 0.05);
    // Scale 10 m per pixel, no rotation: y up in pixels is north.
    expectWorld(*reference, QPointF(100, 1200), QPointF(30000, 810000), 0.05);
    // Compares the pointers: a second call must return the same object.
    EXPECT_EQ(params->reference(), reference); // cached
    EXPECT_EQ(params->status(), 3);

    double latitude = 0, longitude = 0;
    ASSERT_TRUE(params->convertPointToLatitudeLongitude(QPointF(1100, 200), latitude, longitude));
    EXPECT_NEAR(latitude, 0.8, 1e-7);
    EXPECT_NEAR(longitude, 0.04, 1e-7);
    QPointF pixel;
    // The inverse way: latitude 0.81 is 10000 m north of the base, which is 1000 pixels at 10 m
    // each, so y goes from 200 to 1200.
    ASSERT_TRUE(params->convertLatitudeLongitudeToPoint(0.81, 0.03, pixel));
    EXPECT_NEAR(pixel.x(), 100, 1e-3);
    EXPECT_NEAR(pixel.y(), 1200, 1e-3);
}

TEST_F(GRFTest, ThreeTiePointsAverageScaleAndRotationOverThePairsWithTheBase)
{
    // Pair (0, 1): 10 m per pixel eastwards; pair (0, 2): 12 m per pixel northwards. Mean scale 11, rotation 0,
    // translation from the base alone.
    const auto params = MyGeoRefParams::create(write("three.grf",
                                                     grf(tiePoint("{100, 200}", "0.8", "0.03")
                                                         + tiePoint("{1100, 200}", "0.8", "0.04")
                                                         + tiePoint("{100, 1200}", "0.812", "0.03"))));
    ASSERT_NE(params, nullptr);
    const auto reference = params->reference();
    ASSERT_NE(reference, nullptr);
    expectWorld(*reference, QPointF(100, 200), QPointF(30000, 800000), 0.01);
    // With the mean scale the tie points beyond the base no longer fit exactly: 1000 pixels give
    // 11000 m, so this one lands at 41000 although its own longitude says 40000. The next one
    // lands at 811000 instead of 812000 for the same reason.
    expectWorld(*reference, QPointF(1100, 200), QPointF(41000, 800000), 0.05);
    expectWorld(*reference, QPointF(100, 1200), QPointF(30000, 811000), 0.05);
}

TEST_F(GRFTest, RotationsEitherSideOfAHalfTurnAverageToAHalfTurn)
{
    // A chart upside down: pair (0, 1) measures π − 0.001, pair (0, 2) −π + 0.001. Averaged as raw angles they
    // would give 0 and leave the chart the wrong way up.
    const auto params = MyGeoRefParams::create(write("upside-down.grf",
                                                     grf(tiePoint("{0, 0}", "0.8", "0.03")
                                                         + tiePoint("{1000, 0}", "0.80001", "0.02")
                                                         + tiePoint("{0, 1000}", "0.79", "0.03001"))));
    ASSERT_NE(params, nullptr);
    const auto reference = params->reference();
    ASSERT_NE(reference, nullptr);
    expectWorld(*reference, QPointF(0, 0), QPointF(30000, 800000), 0.01);
    // A half turn sends pixels to the right towards the west: 1000 pixels at 10 m take x from
    // 30000 to 20000. Either pair alone would be about 10 m off sideways, so a tolerance of 1 m
    // shows that both were averaged.
    expectWorld(*reference, QPointF(1000, 0), QPointF(20000, 800000), 1.0);
    expectWorld(*reference, QPointF(0, 1000), QPointF(30000, 790000), 1.0);
}

TEST_F(GRFTest, AnyNumberOfProjectionParameters)
{
    // The list is built long to show that its length has no small limit; there is no size key
    // here, and the reference does not need one.
    QString parameters = QStringLiteral("<string>proj=eqc</string><string>R=1000000</string>");
    for (int i = 0; i < 30; ++i)
        parameters += QStringLiteral("<string>no_defs</string>");
    const QString text = plist(QStringLiteral("<dict><key>projectionParams</key><array>%1</array>"
                                              "<key>tiePointArray</key><array>%2</array></dict>")
                                   .arg(parameters, tiePoint("{100, 200}", "0.8", "0.03")
                                            + tiePoint("{1100, 200}", "0.8", "0.04")));
    const auto params = MyGeoRefParams::create(write("many.grf", text));
    ASSERT_NE(params, nullptr);
    // Repeated entries are kept as they are, 2 + 30.
    EXPECT_EQ(params->projectionParams().size(), 32);
    const auto reference = params->reference();
    ASSERT_NE(reference, nullptr);
    expectWorld(*reference, QPointF(1100, 200), QPointF(40000, 800000), 0.05);
}

TEST_F(GRFTest, BinaryPropertyListReadsLikeXml)
{
    // Made with libplist's plistutil from the XML form of the two-tie-point file (size 2000 × 1500, one clipping
    // rectangle {{10, 20}, {300, 400}}).
    const auto params = MyGeoRefParams::create(test::dataPath("raster/two-tie-points-binary.grf"));
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->size(), QSizeF(2000, 1500));
    ASSERT_EQ(params->clippingRectArray().size(), 1);
    // The nested braces hold the origin first and then the size, not two corners.
    EXPECT_EQ(params->clippingRectArray().first(), QRectF(10, 20, 300, 400));
    const auto reference = params->reference();
    ASSERT_NE(reference, nullptr);
    expectWorld(*reference, QPointF(1100, 200), QPointF(40000, 800000), 0.05);
}

TEST_F(GRFTest, UnreadableFilesAreRefused)
{
    // Bytes rather than text, because one case is not valid UTF-8. The truncated file ends inside
    // its document type line, before any value. The binary one has the right opening mark followed
    // by nonsense, so it is taken for a binary list and must fail while being read. The number
    // with a decimal comma shows that one bad value refuses the whole file.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text.grf", "this is no property list"},
        {"array.grf", plist("<array><string>a</string></array>").toUtf8()},
        {"truncated.grf", plist("<dict><key>size</key><string>{1, 2}</string>").toUtf8().left(120)},
        {"value-without-key.grf", plist("<dict><string>{1, 2}</string></dict>").toUtf8()},
        {"bad-real.grf", plist("<dict><key>a</key><real>1,5</real></dict>").toUtf8()},
        {"unknown-element.grf", plist("<dict><key>a</key><float>1</float></dict>").toUtf8()},
        {"deep.grf", plist(QString("<array>").repeated(40) + QString("</array>").repeated(40)).toUtf8()},
        {"bad-binary.grf", QByteArray("bplist00") + QByteArray(40, '\xff')},
        {"empty.grf", QByteArray()},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that the message of an earlier file cannot satisfy the
        // check of a later one.
        MyLogCapture log;
        EXPECT_EQ(MyGeoRefParams::create(write(c.name, c.bytes)), nullptr) << c.name;
        EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoRefParams initWithPath:] failed to load dictionary from")))
            << c.name;
    }
    EXPECT_EQ(MyGeoRefParams::create(_dir.filePath("missing.grf")), nullptr);
}

TEST_F(GRFTest, FaultyValuesAreLoggedAndLeftOut)
{
    // Capturing has to start before the load, since that is when the messages are written.
    MyLogCapture log;
    // Each value here is well-formed XML but has the wrong type or lacks keys, so the file loads
    // and only single entries are dropped. Of the six tie point entries, the first and the fourth
    // are good.
    const QString text = plist(QStringLiteral(
        "<dict><key>size</key><integer>12</integer>"
        "<key>clippingRectArray</key><array><integer>3</integer></array>"
        "<key>projectionParams</key><array><string>proj=eqc</string><true/><string>R=1000000</string></array>"
        "<key>tiePointArray</key><array>%1%2%3%4<string>not a dictionary</string>"
        "<dict><key>tiePointLocation</key><string>{5, 5}</string></dict></array></dict>")
                                   .arg(tiePoint("{100, 200}", "0.8", "0.03"),
                                        QStringLiteral("<dict><key>tiePointLocation</key><string>{1, 1}</string>"
                                                       "<key>referenceSpotLatitude</key><string>0.8</string>"
                                                       "<key>referenceSpotLongitude</key><real>0.1</real></dict>"),
                                        QStringLiteral("<dict><key>tiePointLocation</key><string>{2, 2}</string>"
                                                       "<key>referenceSpotLatitude</key><real>0.8</real>"
                                                       "<key>referenceSpotLongitude</key><string>x</string></dict>"),
                                        tiePoint("{1100, 200}", "0.8", "0.04")));
    const auto params = MyGeoRefParams::create(write("faulty.grf", text));
    ASSERT_NE(params, nullptr);
    // A size that is not text in braces counts as missing and leaves zero by zero.
    EXPECT_EQ(params->size(), QSizeF(0, 0));
    // The messages quote the refused value itself: the 3 in the next one is the content of the
    // array's only item, not its position.
    EXPECT_TRUE(log.contains(QStringLiteral("-[MyGeoRefParams loadSizeFromDictionary:] ignored value 12 for key size")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "-[MyGeoRefParams loadClippingRectArrayFromDictionary:] ignored item 3 for key clippingRectArray")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "-[MyGeoRefParams loadProjectionParamsFromDictionary:] ignored item 1 for key projectionParams")));
    // The faulty item leaves no gap; its neighbours close up in their order.
    EXPECT_EQ(params->projectionParams(), QStringList({"proj=eqc", "R=1000000"}));
    // The type decides, not the content: 0.8 given as a string is refused although it would read
    // as a number.
    EXPECT_TRUE(log.contains(QStringLiteral(
        "-[MyGeoRefParams loadReferenceSpotFromDictionary:] ignored invalid value 0.8 for key referenceSpotLatitude")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "-[MyGeoRefParams loadReferenceSpotFromDictionary:] ignored invalid value x for key referenceSpotLongitude")));
    EXPECT_EQ(log.count(QStringLiteral("-[MyGeoRefParams loadReferenceSpotFromDictionary:] ignored invalid dictionary")),
              2);
    // The survivors keep their order, so the fourth entry of the file is now at index 1.
    ASSERT_EQ(params->tiePointArray().size(), 2);
    EXPECT_EQ(params->tiePointArray()[1].point(), QPointF(1100, 200));
    // Without a usable clipping rectangle: the bounds inset by 30 (here of a zero size).
    ASSERT_EQ(params->clippingRectArray().size(), 1);
    // The inset is taken without a check of the size: 0 − 2 × 30 gives −60 for both width and
    // height.
    EXPECT_EQ(params->clippingRectArray().first(), QRectF(30, 30, -60, -60));
    // The two good tie points are still enough for a reference.
    EXPECT_NE(params->reference(), nullptr);
}

TEST_F(GRFTest, MissingClippingRectanglesGiveTheInsetBounds)
{
    // An empty tie point list is accepted at loading and only rules out a reference.
    const auto params = MyGeoRefParams::create(write("noclip.grf", grf(QString())));
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->clippingRectArray().size(), 1);
    // 30 pixels come off each side: 2000 − 60 = 1940 and 1500 − 60 = 1440.
    EXPECT_EQ(params->clippingRectArray().first(), QRectF(30, 30, 1940, 1440));
    EXPECT_EQ(params->clippingBounds(), QRectF(30, 30, 1940, 1440));
    EXPECT_EQ(params->status(), 0);
}

TEST_F(GRFTest, NoReferenceWithoutTwoDistinctProjectableTiePoints)
{
    MyLogCapture log;
    // The scale is world distance over pixel distance. The two longitudes differ but the pixels
    // are the same, so there is nothing to divide by and the pair must be refused.
    const auto samePixel = MyGeoRefParams::create(
        write("same.grf", grf(tiePoint("{100, 200}", "0.8", "0.03") + tiePoint("{100, 200}", "0.8", "0.04"))));
    ASSERT_NE(samePixel, nullptr);
    EXPECT_EQ(samePixel->reference(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("distance between spots is to small")));

    // A single tie point forms no pair, so scale and rotation stay unknown.
    const auto one = MyGeoRefParams::create(write("one.grf", grf(tiePoint("{100, 200}", "0.8", "0.03"))));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->reference(), nullptr);
    EXPECT_EQ(one->status(), 0);

    // The two tie points are good, so the unknown projection name is the only reason for the
    // failure.
    const QString refused = plist(QStringLiteral("<dict><key>projectionParams</key><array><string>proj=nonsense"
                                                 "</string></array><key>tiePointArray</key><array>%1</array></dict>")
                                      .arg(tiePoint("{100, 200}", "0.8", "0.03") + tiePoint("{1100, 200}", "0.8", "0.04")));
    const auto noProjection = MyGeoRefParams::create(write("refused.grf", refused));
    // Loading does not depend on the projection: the object exists, and the refusal shows only
    // when the projection or the reference is asked for.
    ASSERT_NE(noProjection, nullptr);
    EXPECT_EQ(noProjection->projection(), nullptr);
    EXPECT_EQ(noProjection->reference(), nullptr);
    // Two tie points with a refused projection give 2, against 3 when the reference can be made
    // and 0 with a single tie point.
    EXPECT_EQ(noProjection->status(), 2);
    double latitude = 0, longitude = 0;
    // Without a reference the conversion reports failure by its result, so callers must test it
    // before they use the two outputs.
    EXPECT_FALSE(noProjection->convertPointToLatitudeLongitude(QPointF(0, 0), latitude, longitude));
}

TEST_F(GRFTest, WrittenFileReadsBackTheSameValues)
{
    MyGeoRefParams params;
    params.setSize(QSizeF(640.5, 480));
    // Fractions and a negative origin are included, since whole positive numbers would not show a
    // loss in the written text.
    params.clippingRectArray() = {QRectF(1, 2, 3, 4), QRectF(-5.25, 6, 7, 8)};
    params.projectionParams() = {"proj=eqc", "R=1000000"};
    params.tiePointArray() = {MyTiePoint(QPointF(1.5, 2), 0.7853981633974483, -0.1),
                              MyTiePoint(QPointF(300, 400.25), 0.8, 0.05)};
    const QString path = _dir.filePath("written.grf");
    ASSERT_TRUE(params.writeToFile(path, true));

    const auto read = MyGeoRefParams::create(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->size(), params.size());
    EXPECT_EQ(read->clippingRectArray(), params.clippingRectArray());
    EXPECT_EQ(read->projectionParams(), params.projectionParams());
    ASSERT_EQ(read->tiePointArray().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read->tiePointArray()[i].point(), params.tiePointArray()[i].point());
        // Compared exactly, so the file must carry enough digits to restore the same double;
        // 0.7853981633974483 needs sixteen of them.
        EXPECT_EQ(read->tiePointArray()[i].latitude(), params.tiePointArray()[i].latitude());
        EXPECT_EQ(read->tiePointArray()[i].longitude(), params.tiePointArray()[i].longitude());
    }
    // Comparing the dictionaries as well covers whatever else the object would write.
    EXPECT_EQ(read->dictionaryWithParams(), params.dictionaryWithParams());
}

TEST_F(GRFTest, CompanionFileIsFoundWithoutRegardToCase)
{
    // The content is not a property list and need not be, as only the name is looked up.
    write("Chart.GRF", QByteArray("x"));
    EXPECT_EQ(MyGeoRefParams::pathOfGRFFile(_dir.filePath("Chart.tif")), _dir.filePath("Chart.GRF"));
    // Without a companion in the folder the result is still a path, the chart's name with a
    // lower-case ending, so a caller cannot take it as proof that the file exists.
    EXPECT_EQ(MyGeoRefParams::pathOfGRFFile(_dir.filePath("Other.tif")), _dir.filePath("Other.grf"));
}

TEST_F(GRFTest, TiePointThatCannotBeProjectedIsLoggedWithTheLibrarysText)
{
    // A latitude past the pole has no place on a Mercator map.
    const QString pole = plist(QStringLiteral("<dict><key>projectionParams</key><array><string>proj=merc</string>"
                                              "<string>R=1000000</string></array><key>tiePointArray</key><array>%1"
                                              "</array></dict>")
                                   .arg(tiePoint("{100, 200}", "0.8", "0.03") + tiePoint("{1100, 200}", "2.0", "0.04")));
    // The second latitude, 2.0 radians, is past the pole at π/2, about 1.571. Loading does not
    // check the range, so the fault appears only when the point is projected.
    const auto params = MyGeoRefParams::create(write("pole.grf", pole));
    ASSERT_NE(params, nullptr);
    // Makes sure that the projection itself is good, so that the missing reference below can only
    // come from the tie point.
    ASSERT_NE(params->projection(), nullptr);
    // Starts after loading, so it holds only what computing the reference logs.
    MyLogCapture log;
    EXPECT_EQ(params->reference(), nullptr);
    const QString prefix = QStringLiteral("-[MyGeoRefParams computeScale:rotation:fromSpot:toSpot:projection:] "
                                          "failed to project a tie point (");
    const QStringList lines = log.messages().filter(prefix);
    // Exactly one line is expected for the one bad point; on failure the whole log is printed to
    // show what came instead.
    ASSERT_EQ(lines.size(), 1) << MyUtf8(log.messages().join(u'\n'));
    // The line must be longer than the prefix and the closing bracket together, so empty brackets
    // would fail.
    EXPECT_GT(lines.front().size(), prefix.size() + 1); // the library's text between the brackets
    EXPECT_TRUE(lines.front().endsWith(u')'));
}

TEST_F(GRFTest, TiePointPairsAndClip)
{
    const MyTiePoint tiePoint(QPointF(1.5, 2), 0.75, -0.25);
    EXPECT_EQ(tiePoint.xy(), QPointF(1.5, 2));
    // The constructor takes the latitude first, but this pair puts the longitude in x, the order
    // of map coordinates.
    EXPECT_EQ(tiePoint.lp(), QPointF(-0.25, 0.75)); // longitude first

    // The clip is the union of the clipping rectangles, overlaps included; empty ones add nothing.
    MyGeoRefParams params;
    params.clippingRectArray() = {QRectF(0, 0, 6, 4), QRectF(4, 2, 4, 4), QRectF(9, 0, 0, 8)};
    QImage image(10, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so white must be set before anything can count as
    // untouched.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        params.addClip(painter);
        // Fills the whole image, so the clip alone decides which pixels turn black.
        painter.fillRect(QRectF(0, 0, 10, 8), Qt::black);
    }
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(1, 1), black);
    // An odd-even fill of the joined outlines would leave this overlap white.
    EXPECT_EQ(image.pixel(5, 3), black); // in both
    EXPECT_EQ(image.pixel(7, 5), black);
    EXPECT_EQ(image.pixel(1, 6), white);
    // Lies where the third rectangle starts, which has a height but no width.
    EXPECT_EQ(image.pixel(9, 1), white);
}

} // namespace
