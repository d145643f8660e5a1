#pragma once
// Writes the routes of a flight data as a KML 2.2 file for a globe viewer: per route, one line string clamped to
// the ground and one point placemark per waypoint; several routes each go in a folder named after their ends.
// Every text taken from the document is escaped, and characters that XML cannot carry are dropped, so the file
// is always well-formed. Coordinates never follow the user's locale. Main thread only.
#include "MyError.h"
#include "MyFlightDataTypes.h"

#include <QString>

#include <optional>

class MyKMLWriter {
public:
    // The name is the document's display name, used as the KML document's name.
    MyKMLWriter(std::shared_ptr<MyFlightData> flightData, QString name);

    // The complete file content.
    QString kmlText() const;
    // The document's description: the application's name and short version.
    QString kmlDescription() const;
    // Appends one route's track placemark and waypoint folder.
    void appendKmlTextForRoute(const MyRoute& route, QString& text) const;

    // Writes kmlText in UTF-8 through a temporary file renamed over the path, so that a failed export leaves any
    // previous file whole; the error then says the export to KML failed (code 4).
    bool writeToPath(const QString& path, std::optional<MyError>& error) const;

    const std::shared_ptr<MyFlightData>& flightData() const { return _flightData; }
    const QString& name() const { return _name; }

private:
    std::shared_ptr<MyFlightData> _flightData;
    QString _name;
};
