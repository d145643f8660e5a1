#include "MyGPXReader.h"

#include "MyFlightData.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <QXmlStreamReader>

#include <cstdlib>
#include <functional>
#include <locale.h>
#include <string>
#include <unordered_map>
#include <vector>

MY_LOGGING_CATEGORY(lcGPXReader, "ventrel.document.gpx")

namespace {

// The log-form tags that an import fills. The forms define the same texts; the document layer cannot see them.
const QString departureNameTag = QStringLiteral("com.vks.ventrel.tag.departure.name");
const QString destinationNameTag = QStringLiteral("com.vks.ventrel.tag.destination.name");
const QString checkpointCommentTag = QStringLiteral("com.vks.ventrel.tag.checkpoint.comment");

constexpr double radiansPerDegree = 0.017453292519943295;

// The C locale, whatever the user's: numbers in GPX files always use a decimal point.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number, blanks around it allowed: optional sign, digits with an optional point, an optional
// exponent. Anything else after it refuses the whole text: "45,5" is not 45, nor "5.25 W" east. No "nan", "inf"
// or hexadecimal. Overflow reads as an infinity, which no coordinate range accepts.
bool scanDecimalNumber(QStringView text, double& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    std::string number;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++].unicode());
    qsizetype digits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++digits)
        number += char(text[i].unicode());
    if (i < n && text[i] == u'.') {
        number += '.';
        for (++i; i < n && isDigit(text[i]); ++i, ++digits)
            number += char(text[i].unicode());
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        const bool hasSign = j < n && (text[j] == u'+' || text[j] == u'-');
        if (hasSign)
            ++j;
        if (j < n && isDigit(text[j])) {
            number += 'e';
            if (hasSign)
                number += char(text[j - 1].unicode());
            for (i = j; i < n && isDigit(text[i]); ++i)
                number += char(text[i].unicode());
        }
    }
    while (i < n && text[i].isSpace())
        ++i;
    if (i < n)
        return false;
    value = strtod_l(number.c_str(), nullptr, cLocale());
    return true;
}

// Degrees in radians; none when the attribute is absent, or unreadable or out of range (with a diagnostic).
std::optional<double> coordinateFromAttributes(const QXmlStreamAttributes& attributes, QLatin1StringView name,
                                               double limit, const char* method, const char* quantity)
{
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    const QStringView text = attributes.value(name);
    double degrees = 0.0;
    if (!scanDecimalNumber(text, degrees)) {
        MyLog(lcGPXReader, "%s cannot decode double value %s", method, MyUtf8(text.toString()));
        return std::nullopt;
    }
    if (!(degrees >= -limit && degrees <= limit)) {
        MyLog(lcGPXReader, "%s invalid %s %s", method, quantity, MyUtf8(text.toString()));
        return std::nullopt;
    }
    return degrees * radiansPerDegree;
}

QString text(const char* key, const QStringList& arguments)
{
    return MyFormatWithObjects(MyLocalizedString(QString::fromLatin1(key)), arguments);
}

// A point as the user finds it in the file: by its name when it has one, always by its place. A name is the
// file's text, of any length: a long one is cut short for the alert.
QString describePoint(const QString& name, qsizetype pointNumber, int routeNumber)
{
    constexpr qsizetype longestName = 64;
    const QString number = QString::number(pointNumber), route = QString::number(routeNumber);
    if (name.isEmpty())
        return text("gpx-route-point-unnamed", {number, route});
    const QString shown = name.size() > longestName ? name.left(longestName - 1) + QChar(0x2026) : name;
    return text("gpx-route-point-named", {shown, number, route});
}

// A name read from the file is never absent, even when its element is empty.
QString presentText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

MyGPXReader::MyGPXReader(QByteArray data)
    : _data(std::move(data))
{
}

MyGPXReader::~MyGPXReader() = default;

bool MyGPXReader::parse()
{
    _flightData = std::make_shared<MyFlightData>();
    _currentRoute.reset();
    _currentWayPoint.reset();
    _currentPositionUnreadable = false;
    _routeCount = 0;
    _currentCharacters.clear();
    _parserError.reset();
    _importFailure.reset();

    QXmlStreamReader parser(_data);
    parser.setNamespaceProcessing(false);
    while (!parser.atEnd()) {
        switch (parser.readNext()) {
        case QXmlStreamReader::StartElement:
            didStartElement(parser);
            break;
        case QXmlStreamReader::Characters:
            foundCharacters(parser.text());
            break;
        case QXmlStreamReader::EndElement:
            if (!didEndElement(parser.qualifiedName()))
                return false;
            break;
        default:
            break;
        }
    }
    if (parser.hasError()) {
        const QString line = QString::number(parser.lineNumber());
        const QString column = QString::number(parser.columnNumber());
        _parserError = MyError {MyXMLParserErrorDomain, int(parser.error()),
                                text("error-description-gpx-not-well-formed", {line, column}),
                                text("error-recovery-gpx-not-well-formed", {parser.errorString()})};
        return false;
    }
    return true;
}

void MyGPXReader::didStartElement(QXmlStreamReader& parser)
{
    const QStringView elementName = parser.qualifiedName();
    if (lcGPXReader().isDebugEnabled())
        MyLogDebug(lcGPXReader, "%s elementName = %s",
                   "-[MyGPXReader parser:didStartElement:namespaceURI:qualifiedName:attributes:]",
                   MyUtf8(elementName.toString()));
    _currentCharacters.clear();
    if (elementName == u"rte") {
        // A route left open is dropped, with the point it was reading.
        _currentRoute = std::make_shared<MyRoute>();
        _currentWayPoint.reset();
        ++_routeCount;
    } else if (elementName == u"rtept" && _currentRoute) {
        if (_currentWayPoint) {
            // A point inside a point: skipped whole, so that it neither replaces the outer point nor gives the
            // names inside it to the outer one.
            MyLogDebug(lcGPXReader, "%s ignored nested route point",
                       "-[MyGPXReader parser:didStartElement:namespaceURI:qualifiedName:attributes:]");
            parser.skipCurrentElement();
            return;
        }
        const QXmlStreamAttributes attributes = parser.attributes();
        const std::optional<double> latitude = latFromAttributes(attributes);
        const std::optional<double> longitude = lonFromAttributes(attributes);
        // Refused at the end of the point, once its name is known to say which it is.
        _currentPositionUnreadable = !latitude || !longitude;
        _currentWayPoint = std::make_shared<MyWayPoint>(QString(), latitude.value_or(0.0), longitude.value_or(0.0));
    }
}

void MyGPXReader::foundCharacters(QStringView text)
{
    if (lcGPXReader().isDebugEnabled())
        MyLogDebug(lcGPXReader, "%s string = %s", "-[MyGPXReader parser:foundCharacters:]", MyUtf8(text.toString()));
    _currentCharacters += text;
}

bool MyGPXReader::didEndElement(QStringView elementName)
{
    if (lcGPXReader().isDebugEnabled())
        MyLogDebug(lcGPXReader, "%s elementName = %s",
                   "-[MyGPXReader parser:didEndElement:namespaceURI:qualifiedName:]", MyUtf8(elementName.toString()));
    if (elementName == u"gpx") {
        mergeSymetricRoutes();
    } else if (elementName == u"rte") {
        if (_currentRoute) {
            if (!adjustRoute(*_currentRoute)) {
                _importFailure = text("error-recovery-gpx-route-end-unnamed", {QString::number(_routeCount)});
                return false;
            }
            _currentRoute->addToFlightData(*_flightData);
            _currentRoute.reset();
            _currentWayPoint.reset();
        }
    } else if (elementName == u"rtept") {
        if (_currentRoute && _currentWayPoint) {
            // A point placed at 0° would make a route that looks sound and is not: the whole file is refused.
            if (_currentPositionUnreadable) {
                _importFailure = text("error-recovery-gpx-unreadable-position",
                                      {describePoint(_currentWayPoint->name(),
                                                     _currentRoute->wayPointArray().size() + 1, _routeCount)});
                return false;
            }
            _currentWayPoint->addToRoute(*_currentRoute);
            _currentWayPoint.reset();
        }
    } else if (elementName == u"name") {
        if (_currentWayPoint)
            _currentWayPoint->setName(presentText(_currentCharacters));
    } else if (elementName == u"cmt") {
        if (_currentWayPoint)
            _currentWayPoint->forwardDictionary().insert(checkpointCommentTag, presentText(_currentCharacters));
    }
    return true;
}

std::optional<double> MyGPXReader::latFromAttributes(const QXmlStreamAttributes& attributes) const
{
    return coordinateFromAttributes(attributes, QLatin1StringView("lat"), 90.0, "-[MyGPXReader latFromAttributes:]",
                                    "latitude");
}

std::optional<double> MyGPXReader::lonFromAttributes(const QXmlStreamAttributes& attributes) const
{
    return coordinateFromAttributes(attributes, QLatin1StringView("lon"), 180.0, "-[MyGPXReader lonFromAttributes:]",
                                    "longitude");
}

// The departure and destination of a route are its end points' names: a route without points, or with an end
// point that has no name, cannot be imported.
bool MyGPXReader::adjustRoute(MyRoute& route) const
{
    const std::shared_ptr<MyWayPoint> first = route.firstWayPoint();
    const std::shared_ptr<MyWayPoint> last = route.lastWayPoint();
    if (!first || !last || first->name().isNull() || last->name().isNull())
        return false;
    route.forwardDictionary().insert(departureNameTag, first->name());
    route.forwardDictionary().insert(destinationNameTag, last->name());
    return true;
}

// A later route that is an earlier one flown backwards becomes that route's return direction and is dropped; the
// other routes keep their order. Each route takes the first such route after it that no earlier route has taken.
// Routes are found by a hash of their points, so that a file of many routes costs no more than its length.
void MyGPXReader::mergeSymetricRoutes()
{
    MyRouteArray& routes = _flightData->routeArray();
    struct Candidates {
        std::vector<std::size_t> indexes; // ascending
        std::size_t next = 0;             // those before are taken or not after the route being merged
    };
    std::unordered_map<std::size_t, Candidates> byPoints;
    for (std::size_t i = 0; i < routes.size(); ++i)
        byPoints[pointsHash(*routes[i], false)].indexes.push_back(i);

    std::vector<bool> taken(routes.size(), false);
    MyRouteArray kept;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        if (taken[i])
            continue;
        kept.push_back(routes[i]);
        const auto found = byPoints.find(pointsHash(*routes[i], true));
        if (found == byPoints.end())
            continue;
        Candidates& candidates = found->second;
        while (candidates.next < candidates.indexes.size()
               && (candidates.indexes[candidates.next] <= i || taken[candidates.indexes[candidates.next]]))
            ++candidates.next;
        for (std::size_t k = candidates.next; k < candidates.indexes.size(); ++k) {
            const std::size_t j = candidates.indexes[k];
            if (!taken[j] && routes[i]->isSymetricWith(*routes[j])) {
                mergeRoute(*routes[j], *routes[i]);
                taken[j] = true;
                routes[j]->setFlightData(nullptr);
                break;
            }
        }
    }
    routes = std::move(kept);
}

// Equal for routes of the same points in the same order (with `reversed`, for a route and its reverse).
std::size_t MyGPXReader::pointsHash(const MyRoute& route, bool reversed)
{
    // Coordinates compare as numbers: -0 and 0 are the same point and must hash alike.
    const auto hashOf = [](double value) { return std::hash<double> {}(value == 0.0 ? 0.0 : value); };
    const MyWayPointArray& points = route.wayPointArray();
    std::size_t hash = points.size();
    for (std::size_t n = 0; n < points.size(); ++n) {
        const MyWayPoint& point = *points[reversed ? points.size() - 1 - n : n];
        for (const double coordinate : {point.latitude(), point.longitude()})
            hash ^= hashOf(coordinate) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    }
    return hash;
}

// The reverse route's values become the route's return values, point by mirrored point; its names are not kept.
void MyGPXReader::mergeRoute(const MyRoute& reverse, MyRoute& route)
{
    route.backwardDictionary() = reverse.forwardDictionary();
    const MyWayPointArray& reversePoints = reverse.wayPointArray();
    const MyWayPointArray& points = route.wayPointArray();
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i)
        points[count - 1 - i]->backwardDictionary() = reversePoints[i]->forwardDictionary();
}
