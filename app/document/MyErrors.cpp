/*
 * Builds each document error in two steps: a key is looked up in the string table and filled with
 * its arguments, then the texts are packed with the shared domain and a code. Errors about opening
 * share one description and differ in recovery text and code; the export error has a description
 * of its own.
 */
#include "MyErrors.h"

#include "MyLocalizedString.h"
#include "MyUserDefaults.h"

namespace {

QString text(const char* key, const QStringList& arguments = {})
{
    return MyFormatWithObjects(MyLocalizedString(QString::fromLatin1(key)), arguments);
}

MyError error(const QString& description, const QString& recovery, int code)
{
    return MyError {MyErrorDomain, code, description, recovery};
}

} // namespace

QString MyErrorDescription(const QString& documentName)
{
    return text("error-description-cannot-open-document", {documentName});
}

MyError MyErrorUnrecognizedDocument(const QString& documentName)
{
    return error(MyErrorDescription(documentName), text("error-recovery-unrecognized-document", {MyBundleName()}),
                 MyErrorCodeUnrecognizedDocument);
}

MyError MyErrorUnrecognizedDocument(const QString& documentName, const QString& recovery)
{
    // The recovery text is used as passed, with no lookup or formatting, so the caller must supply
    // it ready to show.
    return error(MyErrorDescription(documentName), recovery, MyErrorCodeUnrecognizedDocument);
}

MyError MyErrorCorruptedDocument(const QString& documentName)
{
    return error(MyErrorDescription(documentName), text("error-recovery-corrupted-document", {MyBundleName()}),
                 MyErrorCodeCorruptedDocument);
}

MyError MyErrorObsoleteSoftware(const QString& documentName, const QString& release)
{
    // Order matters: the bundle name fills the first placeholder and the release the second.
    return error(MyErrorDescription(documentName),
                 text("error-recovery-obsolete-software", {MyBundleName(), release}), MyErrorCodeObsoleteSoftware);
}

MyError MyErrorEmptyGPXDocument(const QString& documentName)
{
    return error(MyErrorDescription(documentName), text("error-recovery-empty-gpx-document"),
                 MyErrorCodeEmptyGPXDocument);
}

MyError MyErrorExportToKMLFailed(const QString& fileName)
{
    // Only the description takes the file name; the recovery text gets no arguments.
    return error(text("error-description-export-to-KML-failed", {fileName}), text("error-recovery-export-to-KML-failed"),
                 MyErrorCodeExportToKMLFailed);
}
