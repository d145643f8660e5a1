#pragma once
// What a route document is on disk, independently of the document window: the own type (an envelope holding
// the flight data and the window state as nested keyed archives), the documents of the earlier product (a bare
// keyed archive of the flight data) and GPX files. Every read ends with flight data, or with nothing and, in
// most cases, the error object to show.
#include "MyError.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class MyFlightData;
class MyWindowSetup;

struct MyDocumentReadResult {
    std::shared_ptr<MyFlightData> flightData;   // null when the read failed
    std::shared_ptr<MyWindowSetup> windowSetup; // null unless an own-type file held a window state of this version
    std::optional<MyError> error;               // none on success, and none for an unknown type name
};

class MyDocumentFormat {
public:
    static inline const QString VentrelDocumentType = QStringLiteral("VentrelDocumentType");
    static inline const QString LumarcDocumentType = QStringLiteral("LumarcDocumentType");
    static inline const QString GPXDocumentType = QStringLiteral("GPXDocumentType");

    // An own-type file whatever the type name: every save writes the own type.
    static QByteArray dataOfType(const QString& typeName, const MyFlightData& flightData,
                                 const MyWindowSetup& windowSetup);

    // Reads a file of the named type; the display name goes into the error texts. Writes the diagnostic
    // "-[MyDocument readFromData:ofType:error:] cannot decode data" when the content itself cannot be decoded.
    static MyDocumentReadResult readFromData(const QByteArray& data, const QString& typeName, const QString& displayName);
};
