#pragma once
// The seam between the document format and the GPX import: reading a "GPXDocumentType" file.
#include "MyError.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class MyFlightData;

struct MyGPXImport {
    std::shared_ptr<MyFlightData> flightData; // the imported routes, when the file could be imported
    std::optional<MyError> parserError;       // the XML parser's error, when the file is not well-formed
    std::optional<QString> importFailure;     // why a well-formed file cannot be imported, for the user
};

// Parses the GPX data into routes.
MyGPXImport MyImportGPXData(const QByteArray& data);
