#pragma once
// The seam between the document format and the GPX import: reading a "GPXDocumentType" file.
#include "MyError.h"

#include <QByteArray>

#include <memory>
#include <optional>

class MyFlightData;

struct MyGPXImport {
    std::shared_ptr<MyFlightData> flightData; // the imported routes, when the file could be parsed
    std::optional<MyError> parserError;       // the XML parser's error, when it could not
};

// Parses the GPX data into routes. Throws (any std::exception) when the import fails in a way that is not a
// parser error; the document then reports the file as unrecognised.
MyGPXImport MyImportGPXData(const QByteArray& data);
