// Opening a GPX file as a route document: the outcomes that the document shows.
#include "MyDocumentFormat.h"
#include "MyErrors.h"
#include "MyFlightData.h"
#include "MyGPXReader.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyWayPoint.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened records a failure and yields an empty array; the test goes on,
// because ASSERT macros need a function that returns void.
QByteArray fixture(const char* name)
{
    QFile file(test::dataPath(QStringLiteral("gpx/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Log line of a refusal by content. A content refusal shows it once, while malformed XML leaves it
// out, so the tests use it to tell the two paths apart.
const QString cannotDecode = QStringLiteral("-[MyDocument readFromData:ofType:error:] cannot decode data");

// Expected angles are degrees times this constant and are compared with EXPECT_EQ, so the imported
// radians must match to the last bit, with no tolerance.
constexpr double radiansPerDegree = 0.017453292519943295;

// A sound route before the one under test, so that a refusal is not only about the first route of a file.
const char* const soundRoute =
    "<rte><rtept lat=\"45.7\" lon=\"5.1\"><name>LFLY</name></rtept><rtept lat=\"45.2\" lon=\"4.7\"><name>LFHO</name>"
    "</rtept></rte>";

// A file refused as unrecognised: the recovery text, which says why.
QString refusalReason(const MyDocumentReadResult& result, const QString& displayName)
{
    EXPECT_EQ(result.flightData, nullptr);
    // The checks below dereference the optional, so a missing error ends the helper here with an
    // empty text, on which the callers' startsWith checks then fail as well.
    if (!result.error) {
        ADD_FAILURE() << "no error";
        return {};
    }
    EXPECT_EQ(result.error->domain, MyErrorDomain);
    EXPECT_EQ(result.error->code, MyErrorCodeUnrecognizedDocument);
    EXPECT_EQ(result.error->localizedDescription, MyErrorDescription(displayName));
    return result.error->localizedRecoverySuggestion;
}

// Puts the body unescaped inside a GPX 1.1 root element, so callers must pass well-formed
// elements; the faults tested through it lie in the content, not in the XML.
QByteArray gpx(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">" + body +
           "</gpx>";
}

} // namespace

TEST(MyGPXDocumentRead, routesBecomeTheDocumentsFlightData)
{
    MyLogCapture capture;
    const MyDocumentReadResult result = MyDocumentFormat::readFromData(
        fixture("route-and-reverse.gpx"), MyDocumentFormat::GPXDocumentType, QStringLiteral("tour.gpx"));
    ASSERT_NE(result.flightData, nullptr);
    // The file holds a route and its reverse, which the reader merges, hence one route and not
    // two.
    EXPECT_EQ(result.flightData->routeArray().size(), 1u);
    EXPECT_EQ(result.windowSetup, nullptr);
    EXPECT_FALSE(result.error.has_value());
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(MyGPXDocumentRead, aFileWithoutRouteIsCodeThree)
{
    const MyDocumentReadResult result = MyDocumentFormat::readFromData(
        fixture("tracks-and-waypoints.gpx"), MyDocumentFormat::GPXDocumentType, QStringLiteral("flight.gpx"));
    EXPECT_EQ(result.flightData, nullptr);
    // Well-formed XML without a route parses, but the document still refuses it: no flight data,
    // and an error that carries the display name.
    EXPECT_EQ(result.error, MyErrorEmptyGPXDocument(QStringLiteral("flight.gpx")));
}

TEST(MyGPXDocumentRead, malformedXmlShowsTheParserError)
{
    MyLogCapture capture;
    const MyDocumentReadResult result = MyDocumentFormat::readFromData(
        fixture("malformed-line-7.gpx"), MyDocumentFormat::GPXDocumentType, QStringLiteral("bad.gpx"));
    EXPECT_EQ(result.flightData, nullptr);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->domain, MyXMLParserErrorDomain);
    EXPECT_TRUE(result.error->localizedDescription.contains(QStringLiteral("line 7,")));
    EXPECT_FALSE(capture.contains(cannotDecode));
}

TEST(MyGPXDocumentRead, aRouteWithoutEndNamesIsUnrecognisedAndSaysTheEndsNeedNames)
{
    // Three ways to lack an end name: the last point has none, the first has a comment but no
    // name, and a route without points has no ends at all.
    const char* routes[] = {
        "<rte><rtept lat=\"1\" lon=\"1\"><name>A</name></rtept><rtept lat=\"2\" lon=\"2\"/></rte>",
        "<rte><rtept lat=\"1\" lon=\"1\"><cmt>A</cmt></rtept><rtept lat=\"2\" lon=\"2\"><name>B</name></rtept></rte>",
        "<rte></rte>",
    };
    for (const char* route : routes) {
        SCOPED_TRACE(route);
        MyLogCapture capture;
        const MyDocumentReadResult result = MyDocumentFormat::readFromData(
            gpx(QByteArray(soundRoute) + route), MyDocumentFormat::GPXDocumentType, QStringLiteral("unnamed.gpx"));
        const QString recovery = refusalReason(result, QStringLiteral("unnamed.gpx"));
        // soundRoute comes first in the file and routes are counted from 1, so the faulty one is
        // route 2.
        EXPECT_TRUE(recovery.startsWith(QStringLiteral("Route 2 of the file cannot be imported")))
            << recovery.toStdString();
        EXPECT_TRUE(recovery.contains(QStringLiteral("first and last points of a route need names")))
            << recovery.toStdString();
        EXPECT_EQ(capture.count(cannotDecode), 1);
    }
}

// A point placed at a position that the file does not give would make a route that looks sound and is not: the
// whole file is refused, naming the point, wherever the point is in its route.
TEST(MyGPXDocumentRead, aPointWhosePositionCannotBeReadRefusesTheFile)
{
    const QByteArray a = "<rtept lat=\"44\" lon=\"4\"><name>A</name></rtept>";
    const QByteArray b = "<rtept lat=\"46\" lon=\"6\"><name>B</name></rtept>";
    // Attributes go in verbatim, so a case can leave out lat, lon or both. An empty name here
    // still writes a name element, unlike the bare point that one case spells out by hand.
    const auto point = [](const char* attributes, const QByteArray& name) {
        return QByteArray("<rtept ") + attributes + "><name>" + name + "</name></rtept>";
    };
    // Points count from 1 within their route: a bad point placed before b is point 1, one placed
    // after a is point 2. The route is route 2 because soundRoute precedes it. A name is quoted
    // with its place; a missing or empty name leaves the place alone. Of a name of 100 characters
    // 63 are kept, followed by an ellipsis.
    struct Case {
        QByteArray points;      // of the second route
        QString where;          // how the error names the point
        // Null where an attribute is absent: that alone logs no coordinate line. Otherwise two
        // messages are possible. Text that is not a decimal number, NaN and Infinity included,
        // cannot be decoded; a number outside the range is invalid. So 1e400 counts as a number
        // too large for a latitude, and 90.000001 fails because the limit has no tolerance.
        const char* diagnostic; // of the coordinate, or nothing
    } const cases[] = {
        {point("lat=\"abc\" lon=\"5\"", "LFLL") + b, "the point “LFLL” (point 1 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value abc"},
        {a + point("lat=\"-91\" lon=\"5\"", "LFHO"), "the point “LFHO” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] invalid latitude -91"},
        {a + point("lat=\"45\" lon=\"999\"", "MONTROND") + b, "the point “MONTROND” (point 2 of route 2)",
         "-[MyGPXReader lonFromAttributes:] invalid longitude 999"},
        {a + point("lat=\"90.000001\" lon=\"5\"", "P") + b, "the point “P” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] invalid latitude 90.000001"},
        {a + point("lat=\"45\" lon=\"-180.0001\"", "W") + b, "the point “W” (point 2 of route 2)",
         "-[MyGPXReader lonFromAttributes:] invalid longitude -180.0001"},
        {a + point("lon=\"5\"", "NOLAT") + b, "the point “NOLAT” (point 2 of route 2)", nullptr},
        {a + point("lat=\"45\"", "NOLON") + b, "the point “NOLON” (point 2 of route 2)", nullptr},
        {a + point("", "NOTHING") + b, "the point “NOTHING” (point 2 of route 2)", nullptr},
        {a + point("lat=\"\" lon=\"5\"", "E") + b, "the point “E” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value "},
        {a + point("lat=\"  \" lon=\"5\"", "E") + b, "the point “E” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value   "},
        {a + point("lat=\"-.\" lon=\"5\"", "E") + b, "the point “E” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value -."},
        {a + point("lat=\"NaN\" lon=\"5\"", "N") + b, "the point “N” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value NaN"},
        {a + point("lat=\"45\" lon=\"-inf\"", "I") + b, "the point “I” (point 2 of route 2)",
         "-[MyGPXReader lonFromAttributes:] cannot decode double value -inf"},
        {a + point("lat=\"Infinity\" lon=\"5\"", "I") + b, "the point “I” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value Infinity"},
        {a + point("lat=\"1e400\" lon=\"5\"", "O") + b, "the point “O” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] invalid latitude 1e400"},
        // A number followed by other text is no position: not 45, not east.
        {a + point("lat=\"45,5\" lon=\"5\"", "C") + b, "the point “C” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value 45,5"},
        {a + point("lat=\"45.5abc\" lon=\"5\"", "C") + b, "the point “C” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value 45.5abc"},
        {a + point("lat=\"45\" lon=\"5.25 W\"", "C") + b, "the point “C” (point 2 of route 2)",
         "-[MyGPXReader lonFromAttributes:] cannot decode double value 5.25 W"},
        {a + point("lat=\"45\" lon=\"0x10\"", "C") + b, "the point “C” (point 2 of route 2)",
         "-[MyGPXReader lonFromAttributes:] cannot decode double value 0x10"},
        {a + point("lat=\"1e\" lon=\"5\"", "C") + b, "the point “C” (point 2 of route 2)",
         "-[MyGPXReader latFromAttributes:] cannot decode double value 1e"},
        // A point in the middle may have no name: it is named by its place.
        {a + "<rtept lat=\"north\" lon=\"5\"/>" + b, "point 2 of route 2",
         "-[MyGPXReader latFromAttributes:] cannot decode double value north"},
        {a + point("lat=\"north\" lon=\"5\"", "") + b, "point 2 of route 2",
         "-[MyGPXReader latFromAttributes:] cannot decode double value north"},
        // A long name is cut short.
        {a + point("lon=\"5\"", QByteArray(100, 'X')) + b,
         "the point “" + QString(63, u'X') + "…” (point 2 of route 2)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.constData());
        MyLogCapture capture;
        const MyDocumentReadResult result = MyDocumentFormat::readFromData(
            gpx(QByteArray(soundRoute) + "<rte>" + c.points + "</rte>"), MyDocumentFormat::GPXDocumentType,
            QStringLiteral("bad.gpx"));
        const QString recovery = refusalReason(result, QStringLiteral("bad.gpx"));
        // Just the start of the text is checked, so the wording after it can change freely.
        EXPECT_TRUE(recovery.startsWith(QStringLiteral("The position of %1 cannot be read").arg(c.where)))
            << recovery.toStdString();
        // The whole log is compared: the coordinate line first, then the document's refusal, and
        // nothing more. A missing coordinate leaves the refusal alone.
        QStringList expectedLog;
        if (c.diagnostic)
            expectedLog << QString::fromUtf8(c.diagnostic);
        expectedLog << cannotDecode;
        EXPECT_EQ(capture.messages(), expectedLog);
    }
}

// Points that are not imported need no position: those outside a route, and a point nested in another one.
TEST(MyGPXDocumentRead, aPointThatIsNotImportedNeedsNoReadablePosition)
{
    // The strays stand before and after the route, and Inner has an unreadable latitude and no
    // longitude. Checking positions as soon as a rtept element opens, without regard to where it
    // stands, would refuse this file.
    MyLogCapture capture;
    const MyDocumentReadResult result = MyDocumentFormat::readFromData(
        gpx("<rtept lat=\"abc\" lon=\"999\"><name>Stray</name></rtept>"
            "<rte><rtept lat=\"45\" lon=\"5\"><name>A</name><rtept lat=\"x\"><name>Inner</name></rtept></rtept>"
            "<rtept lat=\"46\" lon=\"6\"><name>B</name></rtept></rte>"
            "<rtept><name>Stray</name></rtept>"),
        MyDocumentFormat::GPXDocumentType, QStringLiteral("strays.gpx"));
    ASSERT_NE(result.flightData, nullptr);
    ASSERT_EQ(result.flightData->routeArray().size(), 1u);
    // A and B count; Inner neither becomes a point nor replaces A.
    EXPECT_EQ(result.flightData->routeArray()[0]->wayPointArray().size(), 2u);
    EXPECT_FALSE(result.error.has_value());
    // Ignored points leave no diagnostics either, although abc and 999 would be reported inside a
    // route.
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();
}

// The ends of the ranges, and numbers with blanks around them, still read as before.
TEST(MyGPXDocumentRead, pointsAtTheLimitsOfTheRangesImport)
{
    // The middle point has no name, which is allowed since it is not an end. Blanks around a
    // number, a plus sign and a trailing tab must not stop it from being read.
    const MyDocumentReadResult result = MyDocumentFormat::readFromData(
        gpx("<rte><rtept lat=\"90\" lon=\"-180\"><name>A</name></rtept>"
            "<rtept lat=\" -90.0\" lon=\"+180\"/>"
            "<rtept lat=\" 45.5 \" lon=\"5.25\t\"><name>B</name></rtept></rte>"),
        MyDocumentFormat::GPXDocumentType, QStringLiteral("limits.gpx"));
    ASSERT_NE(result.flightData, nullptr);
    ASSERT_EQ(result.flightData->routeArray().size(), 1u);
    const MyWayPointArray& points = result.flightData->routeArray()[0]->wayPointArray();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0]->latitude(), 90 * radiansPerDegree);
    // Longitudes -180 and 180 name the same meridian but keep their signs; the import does not
    // fold one into the other.
    EXPECT_EQ(points[0]->longitude(), -180 * radiansPerDegree);
    EXPECT_EQ(points[1]->latitude(), -90 * radiansPerDegree);
    EXPECT_EQ(points[1]->longitude(), 180 * radiansPerDegree);
    EXPECT_EQ(points[2]->latitude(), 45.5 * radiansPerDegree);
    EXPECT_EQ(points[2]->longitude(), 5.25 * radiansPerDegree);
    EXPECT_FALSE(result.error.has_value());
}
