#pragma once
// The document's KML export once its save panel has closed on a path: the file is written, then, when the pilot
// asked for it, shown in Google Earth. A failed write beeps and presents the export error; a viewer that cannot
// be started beeps and is logged. Main thread only.
#include "MyFlightDataTypes.h"

#include <QString>

class QWidget;

// Whether Google Earth is installed: the panel offers to open the export in it only then.
bool MyGoogleEarthIsInstalled();
// Starts Google Earth on the file; false when it is not installed or cannot be started.
bool MyOpenWithGoogleEarth(const QString& path);

// Writes the flight data's routes as KML (the document's display name names the KML document) and answers
// whether the file was written. The window is the one the error is presented on.
bool MyExportToKML(const std::shared_ptr<MyFlightData>& flightData, const QString& documentName,
                   const QString& path, bool openWithGoogleEarth, QWidget* window);
