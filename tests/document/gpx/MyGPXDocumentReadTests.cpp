// Opening a GPX file as a route document: the outcomes that the document shows.
#include "MyDocumentFormat.h"
#include "MyErrors.h"
#include "MyFlightData.h"
#include "MyGPXReader.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name)
{
    QFile file(test::dataPath(QStringLiteral("gpx/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

const QString cannotDecode = QStringLiteral("-[MyDocument readFromData:ofType:error:] cannot decode data");

} // namespace

TEST(MyGPXDocumentRead, routesBecomeTheDocumentsFlightData)
{
    MyLogCapture capture;
    const MyDocumentReadResult result = MyDocumentFormat::readFromData(
        fixture("route-and-reverse.gpx"), MyDocumentFormat::GPXDocumentType, QStringLiteral("tour.gpx"));
    ASSERT_NE(result.flightData, nullptr);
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

TEST(MyGPXDocumentRead, aRouteThatCannotBeImportedIsUnrecognisedWithADiagnostic)
{
    MyLogCapture capture;
    const MyDocumentReadResult result = MyDocumentFormat::readFromData(
        "<gpx><rte><rtept lat=\"1\" lon=\"1\"><name>A</name></rtept><rtept lat=\"2\" lon=\"2\"/></rte></gpx>",
        MyDocumentFormat::GPXDocumentType, QStringLiteral("unnamed.gpx"));
    EXPECT_EQ(result.flightData, nullptr);
    EXPECT_EQ(result.error, MyErrorUnrecognizedDocument(QStringLiteral("unnamed.gpx")));
    EXPECT_EQ(capture.count(cannotDecode), 1);
}
