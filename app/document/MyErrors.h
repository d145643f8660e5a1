#pragma once
// The errors that a document shows when a file cannot be opened (codes 0 to 3) or exported (code 4). Texts come
// from the application's string table; their "%@" take the arguments in the order given.
#include "MyError.h"

#include <QString>

inline const QString MyErrorDomain = QStringLiteral("com.vks.ventrel.ErrorDomain");

enum MyErrorCode {
    MyErrorCodeUnrecognizedDocument = 0,
    MyErrorCodeCorruptedDocument = 1,
    MyErrorCodeObsoleteSoftware = 2,
    MyErrorCodeEmptyGPXDocument = 3,
    MyErrorCodeExportToKMLFailed = 4,
};

// "The document could not be opened", with the document's display name.
QString MyErrorDescription(const QString& documentName);

MyError MyErrorUnrecognizedDocument(const QString& documentName);
// The same error, with a recovery text that says what in the file cannot be read.
MyError MyErrorUnrecognizedDocument(const QString& documentName, const QString& recovery);
MyError MyErrorCorruptedDocument(const QString& documentName);
// The release is the text read from the file that a newer release wrote.
MyError MyErrorObsoleteSoftware(const QString& documentName, const QString& release);
MyError MyErrorEmptyGPXDocument(const QString& documentName);
MyError MyErrorExportToKMLFailed(const QString& fileName);
