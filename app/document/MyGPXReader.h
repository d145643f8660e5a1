#pragma once
// Imports the routes of a GPX file as flight data: each route ("rte") becomes a MyRoute and each of its route
// points ("rtept") a MyWayPoint with its name and comment; the first and last point names become the route's
// departure and destination. A route that is another one flown backwards becomes the return direction of that
// one. GPX waypoints, tracks, extensions, route names and descriptions are ignored.
// Element names are compared as written (no namespace processing), so GPX 1.0 and 1.1 files both read.
// Main thread only (it runs during the document's read).
#include "MyError.h"
#include "MyFlightDataTypes.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>

class QXmlStreamReader;

// Every element, name and comment of the file read, at debug level: off by default, since it would copy a
// pilot's whole file into the log. Coordinates that cannot be read are warnings of the same category.
Q_DECLARE_LOGGING_CATEGORY(lcGPXReader)

// Domain of the errors that describe a GPX file that is not well-formed XML; the code is QXmlStreamReader's.
inline const QString MyXMLParserErrorDomain = QStringLiteral("com.vks.ventrel.XMLParserErrorDomain");

class MyGPXReader {
public:
    explicit MyGPXReader(QByteArray data);
    ~MyGPXReader();
    MyGPXReader(const MyGPXReader&) = delete;
    MyGPXReader& operator=(const MyGPXReader&) = delete;

    // Reads the whole file into a new flight data. False when the file is not well-formed XML (parserError then
    // says where and why) or when a route cannot be imported (importFailure then says which and why): a route
    // without points, or whose first or last point has no name, or a point of a route whose latitude or longitude
    // is missing, unreadable or out of range.
    bool parse();

    std::optional<MyError> parserError() const { return _parserError; }
    // Why a well-formed file cannot be imported, as a text for the user that names the route or the point.
    std::optional<QString> importFailure() const { return _importFailure; }
    std::shared_ptr<MyFlightData> flightData() const { return _flightData; }
    const QByteArray& data() const { return _data; }

private:
    void didStartElement(QXmlStreamReader& parser);
    void foundCharacters(QStringView text);
    bool didEndElement(QStringView elementName);

    // Degrees in radians; none when the attribute is absent, unreadable or out of range.
    std::optional<double> latFromAttributes(const QXmlStreamAttributes& attributes) const;
    std::optional<double> lonFromAttributes(const QXmlStreamAttributes& attributes) const;
    bool adjustRoute(MyRoute& route) const;
    void mergeSymetricRoutes();
    static std::size_t pointsHash(const MyRoute& route, bool reversed);
    static void mergeRoute(const MyRoute& reverse, MyRoute& route);

    QByteArray _data;
    std::shared_ptr<MyFlightData> _flightData;
    std::shared_ptr<MyRoute> _currentRoute;
    std::shared_ptr<MyWayPoint> _currentWayPoint;
    bool _currentPositionUnreadable = false;
    int _routeCount = 0; // "rte" elements begun so far, to name a route in a failure
    QString _currentCharacters;
    std::optional<MyError> _parserError;
    std::optional<QString> _importFailure;
};
