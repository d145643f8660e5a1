// GPX import: routes and points, the merge of a route with its reverse, coordinates, stray and nested elements,
// failures and their errors.
#include "MyFlightData.h"
#include "MyGPXReader.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyWayPoint.h"
#include "TestSupport.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Keys of the value dictionaries: departure and destination names are kept on the route, comments
// on its points, in both cases once for the outward and once for the return direction.
const QString departureTag = QStringLiteral("com.vks.ventrel.tag.departure.name");
const QString destinationTag = QStringLiteral("com.vks.ventrel.tag.destination.name");
const QString commentTag = QStringLiteral("com.vks.ventrel.tag.checkpoint.comment");

double radians(double degrees)
{
    return degrees * 0.017453292519943295;
}

QByteArray fixture(const char* name)
{
    QFile file(test::dataPath(QStringLiteral("gpx/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray gpx(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">" + body +
           "</gpx>";
}

// For data that must import. The checks do not stop the test on failure, and the shared pointer
// keeps the result alive after the local reader is destroyed.
std::shared_ptr<MyFlightData> imported(const QByteArray& data)
{
    MyGPXReader reader(data);
    EXPECT_TRUE(reader.parse());
    EXPECT_FALSE(reader.parserError().has_value());
    return reader.flightData();
}

// QString compares a null string equal to an empty one, so this list cannot tell an unnamed point
// from one with an empty name; tests that care check isNull themselves.
QStringList namesOf(const MyRoute& route)
{
    QStringList names;
    for (const auto& wayPoint : route.wayPointArray())
        names << wayPoint->name();
    return names;
}

// Checks the back pointers: a route must point to the flight data that holds it and a way point to
// its route. Run after a merge, it shows that the surviving route and its points still refer to
// the right owners.
void expectOwned(const MyFlightData& flightData)
{
    for (const auto& route : flightData.routeArray()) {
        EXPECT_EQ(route->flightData(), &flightData);
        for (const auto& wayPoint : route->wayPointArray())
            EXPECT_EQ(wayPoint->route(), route.get());
    }
}

} // namespace

TEST(MyGPXReader, routeAndItsReverseBecomeOneRouteWithReturnValues)
{
    const auto flightData = imported(fixture("route-and-reverse.gpx"));
    ASSERT_EQ(flightData->routeArray().size(), 1u);
    const MyRoute& route = *flightData->routeArray()[0];
    // Waypoints, tracks, route names and descriptions of the file bring nothing.
    EXPECT_EQ(namesOf(route), (QStringList {"LFLL", "MONTROND", "LFHO"}));
    const MyWayPointArray& points = route.wayPointArray();
    EXPECT_EQ(points[0]->latitude(), radians(45.726389));
    EXPECT_EQ(points[0]->longitude(), radians(5.090833));
    EXPECT_EQ(points[2]->latitude(), radians(45.2175));
    EXPECT_EQ(points[2]->longitude(), radians(4.695));

    EXPECT_EQ(route.forwardDictionary(),
              (MyValueDictionary {{departureTag, "LFLL"}, {destinationTag, "LFHO"}}));
    // The return route's own end names are kept, in its own direction: it departs where the
    // outward route arrives, so LFHO-back is the departure.
    EXPECT_EQ(route.backwardDictionary(),
              (MyValueDictionary {{departureTag, "LFHO-back"}, {destinationTag, "LFLL-back"}}));

    EXPECT_EQ(points[0]->forwardDictionary(), (MyValueDictionary {{commentTag, "Lyon Saint-Exupéry"}}));
    EXPECT_EQ(points[1]->forwardDictionary(), (MyValueDictionary {{commentTag, "out-mid"}}));
    EXPECT_TRUE(points[2]->forwardDictionary().isEmpty());
    // The return route's first point is this route's last one.
    EXPECT_EQ(points[2]->backwardDictionary(), (MyValueDictionary {{commentTag, "back-start"}}));
    // Return points map in reverse: with three points, return index i belongs to point 2 - i, so
    // the middle one stays at index 1 and the last lands on point 0.
    EXPECT_EQ(points[1]->backwardDictionary(), (MyValueDictionary {{commentTag, "back-mid"}}));
    EXPECT_EQ(points[0]->backwardDictionary(), (MyValueDictionary {{commentTag, "back-end"}}));
    expectOwned(*flightData);
}

TEST(MyGPXReader, onlyTheSymmetricPairOfThreeRoutesMerges)
{
    // Y has no reverse in the file and stays a route of its own with an empty backward dictionary;
    // X keeps its place ahead of it after the merge.
    const auto flightData = imported(fixture("three-routes-gpx10.gpx"));
    ASSERT_EQ(flightData->routeArray().size(), 2u);
    const MyRoute& x = *flightData->routeArray()[0];
    const MyRoute& y = *flightData->routeArray()[1];
    EXPECT_EQ(namesOf(x), (QStringList {"X1", "X2"}));
    EXPECT_EQ(namesOf(y), (QStringList {"Y1", "Y2"}));
    EXPECT_EQ(x.backwardDictionary(), (MyValueDictionary {{departureTag, "X2-back"}, {destinationTag, "X1-back"}}));
    EXPECT_EQ(x.wayPointArray()[1]->backwardDictionary(), (MyValueDictionary {{commentTag, "x-back-first"}}));
    EXPECT_EQ(x.wayPointArray()[0]->backwardDictionary(), (MyValueDictionary {{commentTag, "x-back-last"}}));
    EXPECT_TRUE(y.backwardDictionary().isEmpty());
    EXPECT_EQ(y.wayPointArray()[1]->longitude(), radians(-1.25));
    expectOwned(*flightData);
}

TEST(MyGPXReader, eachRouteTakesTheFirstFreeReverseAfterIt)
{
    // Routes named by their departure: A1 and A2 go from P to Q, B1 and B2 come back, the palindromes C1 and C2
    // go from P to Q and back. A1 takes B1; B2, left alone, takes A2 after it; C1 takes C2. The point (-0, 0)
    // is the point (0, 0).
    const auto route = [](const char* name, const QByteArray& points) {
        // The point list is cut at semicolons, so the attribute text must hold none. Giving the
        // points of a route the route's name makes the departure tag tell which route was kept and
        // which was merged.
        QByteArray text = "<rte>";
        for (const QByteArray& point : points.split(';'))
            text += "<rtept " + point + "><name>" + name + "</name></rtept>";
        return text + "</rte>";
    };
    // -0 and 0 are equal as numbers though their text and bits differ. B1 and A2 use the other
    // spelling, so matching positions by text or by bytes would miss those pairs.
    const QByteArray p = "lat=\"-0\" lon=\"0\"", pBack = "lat=\"0\" lon=\"-0\"", q = "lat=\"45\" lon=\"5\"";
    // The file order is A1, B1, B2, A2, C1, C2. A1 already has B1 when B2's turn comes, so B2
    // pairs with A2 further on. C1 equals its own reverse and must still pair with C2, not with
    // itself.
    const auto flightData = imported(gpx(route("A1", p + ";" + q) + route("B1", q + ";" + pBack)
                                         + route("B2", q + ";" + p) + route("A2", pBack + ";" + q)
                                         + route("C1", p + ";" + q + ";" + p) + route("C2", p + ";" + q + ";" + p)));
    QStringList kept;
    QStringList returns;
    for (const auto& merged : flightData->routeArray()) {
        kept << merged->forwardDictionary().value(departureTag);
        returns << merged->backwardDictionary().value(departureTag);
    }
    EXPECT_EQ(kept, (QStringList {"A1", "B2", "C1"}));
    EXPECT_EQ(returns, (QStringList {"B1", "A2", "C2"}));
    expectOwned(*flightData);
}

// Coordinates that cannot be read refuse the file: see the document's reading.
TEST(MyGPXReader, coordinatesAreDecimalNumbersUpToTheirLimits)
{
    struct Case {
        const char* attributes;
        double latitude;  // degrees
        double longitude; // degrees
    };
    const Case cases[] = {
        {"lat=\"45.5\" lon=\"5.25\"", 45.5, 5.25},
        {"lat=\"  -12.5 \" lon=\"+7\"", -12.5, 7},
        {"lat=\"4.5e1\" lon=\"-3E-1\"", 45, -0.3},
        {"lat=\".5\" lon=\"5.\"", 0.5, 5},
        {"lat=\"90\" lon=\"-180\"", 90, -180},
        {"lat=\"-90\" lon=\"180\"", -90, 180},
    };
    // One named point is enough for a route, since it serves as both first and last. The
    // attributes cover blanks, a plus sign, exponents (4.5e1 is 45) and a missing digit on either
    // side of the point (.5 and 5.).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        MyLogCapture capture;
        const auto flightData =
            imported(gpx(QByteArray("<rte><rtept ") + c.attributes + "><name>P</name></rtept></rte>"));
        ASSERT_EQ(flightData->routeArray().size(), 1u);
        const MyRoute& route = *flightData->routeArray()[0];
        ASSERT_EQ(route.wayPointArray().size(), 1u);
        EXPECT_EQ(route.wayPointArray()[0]->latitude(), radians(c.latitude));
        EXPECT_EQ(route.wayPointArray()[0]->longitude(), radians(c.longitude));
        EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();
    }
}

TEST(MyGPXReader, pointsOutsideARouteAndNamesOutsideAPointAreIgnored)
{
    // The stray texts stand before the route, at its start and between its points, so a reader
    // that attached text to the next or the previous point would show it in a name or a comment.
    const auto flightData = imported(gpx("<rtept lat=\"10\" lon=\"10\"><name>Stray</name></rtept>"
                                         "<name>Top</name><cmt>Top comment</cmt>"
                                         "<rte><name>Route name</name><cmt>Route comment</cmt>"
                                         "<rtept lat=\"1\" lon=\"2\"><name>A</name></rtept>"
                                         "<name>Between</name>"
                                         "<rtept lat=\"3\" lon=\"4\"><name>B</name></rtept>"
                                         "</rte>"));
    ASSERT_EQ(flightData->routeArray().size(), 1u);
    const MyRoute& route = *flightData->routeArray()[0];
    EXPECT_EQ(namesOf(route), (QStringList {"A", "B"}));
    for (const auto& wayPoint : route.wayPointArray())
        EXPECT_TRUE(wayPoint->forwardDictionary().isEmpty());
}

TEST(MyGPXReader, aNestedRoutePointIsIgnoredAndTheImportGoesOn)
{
    // Nesting goes three deep, and the outer comment and the name End come after the inner points
    // close. The reader must therefore know which rtept an end tag belongs to: ending the outer
    // point at the first one would lose both.
    const auto flightData = imported(gpx("<rte>"
                                         "<rtept lat=\"1\" lon=\"1\"><name>Outer</name>"
                                         "<rtept lat=\"2\" lon=\"2\"><name>Inner</name><cmt>inner</cmt>"
                                         "<rtept lat=\"3\" lon=\"3\"/></rtept>"
                                         "<cmt>outer</cmt></rtept>"
                                         "<rtept lat=\"4\" lon=\"4\"><rtept lat=\"5\" lon=\"5\"><name>Inner2</name>"
                                         "</rtept><name>End</name></rtept>"
                                         "</rte>"));
    ASSERT_EQ(flightData->routeArray().size(), 1u);
    const MyRoute& route = *flightData->routeArray()[0];
    EXPECT_EQ(namesOf(route), (QStringList {"Outer", "End"}));
    EXPECT_EQ(route.wayPointArray()[0]->latitude(), radians(1));
    EXPECT_EQ(route.wayPointArray()[0]->forwardDictionary(), (MyValueDictionary {{commentTag, "outer"}}));
    EXPECT_EQ(route.wayPointArray()[1]->latitude(), radians(4));
    expectOwned(*flightData);
}

TEST(MyGPXReader, textKeepsItsBlanksEntitiesAndCDATA)
{
    // One name mixes plain text with a CDATA section; its pieces must be joined in order, giving x
    // & y, and not replace one another. Blanks at the ends of a name are kept.
    const auto flightData = imported(gpx("<rte>"
                                         "<rtept lat=\"1\" lon=\"1\"><name>  Saint &amp; Co  </name>"
                                         "<cmt><![CDATA[QNH <1013> & \"go\"]]></cmt></rtept>"
                                         "<rtept lat=\"2\" lon=\"2\"><name><![CDATA[<End>]]></name></rtept>"
                                         "<rtept lat=\"3\" lon=\"3\"><name>x<![CDATA[ & ]]>y</name></rtept>"
                                         "<rtept lat=\"4\" lon=\"4\"><name></name><cmt/></rtept>"
                                         "</rte>"));
    ASSERT_EQ(flightData->routeArray().size(), 1u);
    const MyRoute& route = *flightData->routeArray()[0];
    EXPECT_EQ(namesOf(route), (QStringList {"  Saint & Co  ", "<End>", "x & y", ""}));
    EXPECT_EQ(route.wayPointArray()[0]->forwardDictionary().value(commentTag), "QNH <1013> & \"go\"");
    // An empty name is a name: the route imports with an empty destination.
    EXPECT_FALSE(route.wayPointArray()[3]->name().isNull());
    // An empty comment element stores an entry with empty text, so it differs from a point that
    // has no comment element.
    EXPECT_EQ(route.wayPointArray()[3]->forwardDictionary(), (MyValueDictionary {{commentTag, ""}}));
    EXPECT_EQ(route.forwardDictionary(),
              (MyValueDictionary {{departureTag, "  Saint & Co  "}, {destinationTag, ""}}));
}

TEST(MyGPXReader, aRouteWithoutPointsOrWithAnUnnamedEndPointCannotBeImported)
{
    const char* routes[] = {
        "<rte></rte>",
        "<rte><rtept lat=\"1\" lon=\"1\"><name>A</name></rtept><rtept lat=\"2\" lon=\"2\"/></rte>",
        "<rte><rtept lat=\"1\" lon=\"1\"><cmt>no name</cmt></rtept><rtept lat=\"2\" lon=\"2\"><name>B</name>"
        "</rtept></rte>",
        "<rte><rtept lat=\"1\" lon=\"1\"/></rte>",
    };
    for (const char* body : routes) {
        SCOPED_TRACE(body);
        // The sound route in front shows that one bad route refuses the whole file instead of
        // being skipped.
        MyGPXReader reader(gpx(QByteArray("<rte><rtept lat=\"0\" lon=\"0\"><name>OK</name></rtept></rte>") + body));
        EXPECT_FALSE(reader.parse());
        EXPECT_FALSE(reader.parserError().has_value()); // well-formed: the content, not the XML, is at fault
        // parse returns false for two reasons, and the caller tells them apart by which optional
        // is filled: importFailure here, parserError for broken XML.
        EXPECT_TRUE(reader.importFailure().has_value());
    }
    // A point without a name in the middle is no end point.
    const auto flightData = imported(gpx("<rte><rtept lat=\"1\" lon=\"1\"><name>A</name></rtept>"
                                         "<rtept lat=\"2\" lon=\"2\"/>"
                                         "<rtept lat=\"3\" lon=\"3\"><name>C</name></rtept></rte>"));
    ASSERT_EQ(flightData->routeArray().size(), 1u);
    // The missing name stays null, where an empty name element would give an empty string that is
    // not null.
    EXPECT_TRUE(flightData->routeArray()[0]->wayPointArray()[1]->name().isNull());
}

TEST(MyGPXReader, malformedXmlGivesTheParserErrorWithItsLine)
{
    MyGPXReader reader(fixture("malformed-line-7.gpx"));
    EXPECT_FALSE(reader.parse());
    ASSERT_TRUE(reader.parserError().has_value());
    const MyError error = *reader.parserError();
    EXPECT_EQ(error.domain, MyXMLParserErrorDomain);
    EXPECT_EQ(error.code, int(QXmlStreamReader::NotWellFormedError));
    EXPECT_TRUE(error.localizedDescription.contains(QStringLiteral("line 7,"))) << error.localizedDescription.toStdString();
    EXPECT_FALSE(error.localizedRecoverySuggestion.isEmpty());

    // Some of these start out well: the one cut short and the one with two roots go wrong late, so
    // the reader must go to the end of the data before it reports success.
    const QByteArray broken[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><gpx><rte><rtept lat=\"1\" lon=\"1\"><name>A</name>", // cut short
        "<gpx></gpx><gpx></gpx>",                                                     // two roots
        "<gpx><rte><rtept lat=\"1\" lon=\"1\"><name>&bogus;</name></rtept></rte></gpx>", // undeclared entity
    };
    for (const QByteArray& data : broken) {
        SCOPED_TRACE(data.constData());
        MyGPXReader brokenReader(data);
        EXPECT_FALSE(brokenReader.parse());
        ASSERT_TRUE(brokenReader.parserError().has_value());
        EXPECT_EQ(brokenReader.parserError()->domain, MyXMLParserErrorDomain);
    }
}

TEST(MyGPXReader, anEntityExpansionBombIsRefusedQuickly)
{
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n<!ENTITY a0 \"aaaaaaaaaaaaaaaaaaaaaaaa\">\n";
    // Each entity made here holds the previous one four times: a1 is 4 times 24 characters, and
    // a11 is 24 times 4 to the power 11, over 100 million characters from a file of well under a
    // kilobyte.
    for (int i = 1; i < 12; ++i)
        bomb += QByteArray("<!ENTITY a") + QByteArray::number(i) + " \"" +
                QByteArray("&a") + QByteArray::number(i - 1) + ";" + QByteArray("&a") + QByteArray::number(i - 1) +
                ";" + QByteArray("&a") + QByteArray::number(i - 1) + ";" + QByteArray("&a") +
                QByteArray::number(i - 1) + ";\">\n";
    bomb += "]>\n<gpx><rte><rtept lat=\"1\" lon=\"1\"><name>&a11;</name></rtept></rte></gpx>";
    MyGPXReader reader(bomb);
    EXPECT_FALSE(reader.parse());
    EXPECT_TRUE(reader.parserError().has_value());
}

TEST(MyGPXReader, bothGPXNamespacesRead)
{
    for (const char* ns : {"http://www.topografix.com/GPX/1/0", "http://www.topografix.com/GPX/1/1"}) {
        SCOPED_TRACE(ns);
        const auto flightData = imported(QByteArray("<gpx version=\"1.x\" xmlns=\"") + ns +
                                         "\"><rte><rtept lat=\"1\" lon=\"2\"><name>A</name></rtept>"
                                         "<rtept lat=\"3\" lon=\"4\"><name>B</name></rtept></rte></gpx>");
        ASSERT_EQ(flightData->routeArray().size(), 1u);
        EXPECT_EQ(namesOf(*flightData->routeArray()[0]), (QStringList {"A", "B"}));
    }
}

TEST(MyGPXReader, aFileOfTracksAndWaypointsOnlyHasNoRoute)
{
    MyGPXReader reader(fixture("tracks-and-waypoints.gpx"));
    EXPECT_TRUE(reader.parse());
    EXPECT_FALSE(reader.parserError().has_value());
    // Success with an empty route list, not a null result: refusing such a file is left to the
    // code that uses the reader.
    ASSERT_NE(reader.flightData(), nullptr);
    EXPECT_TRUE(reader.flightData()->routeArray().empty());
}

TEST(MyGPXReader, eachParseStartsAnewFlightData)
{
    MyGPXReader reader(fixture("three-routes-gpx10.gpx"));
    ASSERT_TRUE(reader.parse());
    const auto first = reader.flightData();
    ASSERT_TRUE(reader.parse());
    // first still owns the earlier object, so the two addresses cannot coincide by reuse. The
    // counts of 2 show that the second parse began again from the start of the data and did not
    // add its routes to the earlier result.
    EXPECT_NE(reader.flightData(), first);
    EXPECT_EQ(reader.flightData()->routeArray().size(), 2u);
    EXPECT_EQ(first->routeArray().size(), 2u);
}

TEST(MyGPXReader, elementDiagnosticsAreDebugOutputOffByDefault)
{
    const QByteArray data = gpx("<rte><rtept lat=\"1\" lon=\"2\"><name>Secret</name></rtept></rte>");
    {
        MyLogCapture capture;
        imported(data);
        EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();
    }
    // The accessor gives a const category, hence the cast. The setting holds for the whole
    // process, so it is switched off again below; left on, other tests that expect an empty log
    // could fail.
    const_cast<QLoggingCategory&>(lcGPXReader()).setEnabled(QtDebugMsg, true);
    MyLogCapture capture;
    imported(data);
    const_cast<QLoggingCategory&>(lcGPXReader()).setEnabled(QtDebugMsg, false);
    EXPECT_EQ(capture.count(QStringLiteral(
                  "-[MyGPXReader parser:didStartElement:namespaceURI:qualifiedName:attributes:] elementName = rtept")),
              1);
    // File content such as names is written to the log once the category is on; the first block
    // shows that it stays out by default.
    EXPECT_EQ(capture.count(QStringLiteral("-[MyGPXReader parser:foundCharacters:] string = Secret")), 1);
    EXPECT_EQ(
        capture.count(QStringLiteral("-[MyGPXReader parser:didEndElement:namespaceURI:qualifiedName:] elementName = gpx")),
        1);
}
