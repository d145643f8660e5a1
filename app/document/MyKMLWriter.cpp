/*
 * Builds the whole KML text in one QString, then saves it. kmlText writes the document head, has
 * appendKmlTextForRoute add the body of each route, and closes the document; writeToPath encodes
 * that text in UTF-8 and hands it to the atomic file writer. Names and localized texts pass
 * through appendEscaped, while fixed markup and coordinates are appended directly as Latin-1. The
 * flight data is read afresh at each kmlText call and must not be null there.
 */
#include "MyKMLWriter.h"

#include "MyAtomicFile.h"
#include "MyErrors.h"
#include "MyFlightData.h"
#include "MyLocalizedString.h"
#include "MyNumberFormat.h"
#include "MyRoute.h"
#include "MyUserDefaults.h"
#include "MyWayPoint.h"

#include <QFileInfo>

#include <string>
#include <vector>

namespace {

// 180 / pi: waypoints hold radians, KML wants degrees.
constexpr double degreesPerRadian = 57.29577951308232;

// XML 1.0 takes no control character but tab, line feed and carriage return, and neither U+FFFE nor U+FFFF;
// DEL and the C1 controls, which it tolerates, are no part of a name and are dropped as well.
bool isWritable(char32_t c)
{
    // These three must be accepted before the range test below, which would reject them as being
    // under 0x20.
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

// Character data from the document: the XML special characters escaped, unwritable characters (unpaired
// surrogates included) dropped.
void appendEscaped(QString& text, const QString& value)
{
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Each source character is looked at once and the output is never rescanned, so the
        // ampersand of an escape just written is not escaped again.
        const QChar c = value[i];
        // A valid pair is copied whole and the index steps over its second half; otherwise the
        // next turn would see that half as unpaired and drop it. Pairs need no isWritable test,
        // since XML accepts every code point above U+FFFF.
        if (c.isHighSurrogate() && i + 1 < n && value[i + 1].isLowSurrogate()) {
            text += c;
            text += value[++i];
        } else if (c.isSurrogate()) {
            continue;
        } else if (c == u'&') {
            text += QLatin1StringView("&amp;");
        } else if (c == u'<') {
            text += QLatin1StringView("&lt;");
        } else if (c == u'>') {
            text += QLatin1StringView("&gt;");
        } else if (isWritable(c.unicode())) {
            text += c;
        }
    }
}

// "longitude,latitude" in degrees, six decimals, a point as separator whatever the locale.
std::string coordinatesOf(const MyWayPoint& wayPoint)
{
    // KML puts longitude first, the reverse of the usual spoken order. Longitude 0.05 and latitude
    // 0.85 radians give "2.864789,48.701413".
    return MyCFormat("%f,%f", wayPoint.longitude() * degreesPerRadian, wayPoint.latitude() * degreesPerRadian);
}

void appendLatin1(QString& text, const std::string& latin1)
{
    text += QLatin1StringView(latin1.data(), qsizetype(latin1.size()));
}

// Room for the text of a route's waypoint, written twice (line string and placemark), so that the text grows
// once or twice rather than at every point.
constexpr qsizetype bytesPerWayPoint = 192;

// A route without waypoints has null ends; they give an empty name here instead of a null
// dereference.
QString nameOf(const std::shared_ptr<MyWayPoint>& wayPoint)
{
    return wayPoint ? wayPoint->name() : QString();
}

} // namespace

MyKMLWriter::MyKMLWriter(std::shared_ptr<MyFlightData> flightData, QString name)
    : _flightData(std::move(flightData))
    , _name(std::move(name))
{
}

QString MyKMLWriter::kmlDescription() const
{
    return MyFormatWithObjects(MyLocalizedString(QStringLiteral("kml-document-description")),
                               {MyBundleName(), MyBundleShortVersionString()});
}

QString MyKMLWriter::kmlText() const
{
    QString text;
    const MyRouteArray& routes = _flightData->routeArray();
    qsizetype wayPointCount = 0;
    for (const std::shared_ptr<MyRoute>& route : routes)
        wayPointCount += qsizetype(route->wayPointArray().size());
    // An estimate only: the string still grows if names are long. One route of 10 waypoints
    // reserves 1024 + 512 + 1920 = 3456 UTF-16 units.
    text.reserve(1024 + 512 * qsizetype(routes.size()) + bytesPerWayPoint * wayPointCount);
    text += QLatin1StringView("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                              "\t<Document>\n"
                              "\t\t<name>");
    appendEscaped(text, _name);
    text += QLatin1StringView("</name>\n\t\t<description>");
    appendEscaped(text, kmlDescription());
    text += QLatin1StringView("</description>\n");
    // A single route is written straight into the document, without a folder of its own. With no
    // routes at all the other branch loops zero times and the document holds just its name and
    // description.
    if (routes.size() == 1) {
        appendKmlTextForRoute(*routes.front(), text);
    } else {
        for (const std::shared_ptr<MyRoute>& route : routes) {
            text += QLatin1StringView("\t\t<Folder>\n\t\t\t<name>");
            appendEscaped(text, MyFormatWithObjects(QStringLiteral("%@ -> %@"),
                                                    {nameOf(route->firstWayPoint()), nameOf(route->lastWayPoint())}));
            text += QLatin1StringView("</name>\n");
            appendKmlTextForRoute(*route, text);
            text += QLatin1StringView("\t\t</Folder>\n");
        }
    }
    text += QLatin1StringView("\t</Document>\n</kml>\n");
    return text;
}

void MyKMLWriter::appendKmlTextForRoute(const MyRoute& route, QString& text) const
{
    const MyWayPointArray& wayPoints = route.wayPointArray();
    // Formatted once and used twice, by the line string and by the point placemarks, so both show
    // exactly the same position. Entry i belongs to waypoint i.
    std::vector<std::string> coordinates;
    coordinates.reserve(wayPoints.size());
    for (const std::shared_ptr<MyWayPoint>& wayPoint : wayPoints)
        coordinates.push_back(coordinatesOf(*wayPoint));
    text += QLatin1StringView("\t\t<Placemark>\n\t\t\t<name>");
    appendEscaped(text, MyLocalizedString(QStringLiteral("kml-placemark-track-name")));
    text += QLatin1StringView("</name>\n"
                              "\t\t\t<LineString>\n"
                              "\t\t\t\t<tessellate>1</tessellate>\n"
                              "\t\t\t\t<altitudeMode>clampToGround</altitudeMode>\n"
                              "\t\t\t\t<coordinates>\n");
    for (std::size_t i = 0; i < wayPoints.size(); ++i) {
        text += QLatin1StringView("\t\t\t\t\t");
        appendLatin1(text, coordinates[i]);
        // KML separates the tuples by white space, so no spaces may appear within one; the last
        // tuple gets just the line end.
        text += i + 1 < wayPoints.size() ? QLatin1StringView(" \n") : QLatin1StringView("\n");
    }
    text += QLatin1StringView("\t\t\t\t</coordinates>\n"
                              "\t\t\t</LineString>\n"
                              "\t\t</Placemark>\n"
                              "\t\t<Folder>\n"
                              "\t\t\t<name>");
    appendEscaped(text, MyLocalizedString(QStringLiteral("kml-folder-waypoint-name")));
    text += QLatin1StringView("</name>\n");
    // The points go in a folder next to the track placemark, so that a viewer can show or hide
    // them apart from the line.
    for (std::size_t i = 0; i < wayPoints.size(); ++i) {
        text += QLatin1StringView("\t\t\t<Placemark>\n\t\t\t\t<name>");
        appendEscaped(text, wayPoints[i]->name());
        text += QLatin1StringView("</name>\n\t\t\t\t<Point><coordinates>");
        appendLatin1(text, coordinates[i]);
        text += QLatin1StringView("</coordinates></Point>\n\t\t\t</Placemark>\n");
    }
    text += QLatin1StringView("\t\t</Folder>\n");
}

bool MyKMLWriter::writeToPath(const QString& path, std::optional<MyError>& error) const
{
    // UTF-8 must match the encoding declared in the first line of the text.
    if (MyWriteFileAtomically(path, kmlText().toUtf8())) {
        error.reset();
        return true;
    }
    // The error is set whenever false is returned, so a caller may dereference it then. It carries
    // the file name without its directories.
    error = MyErrorExportToKMLFailed(QFileInfo(path).fileName());
    return false;
}
