/*
 * Turns document bytes into flight data and window state, and back. Writing nests two keyed
 * archives inside an envelope archive; reading picks a path by type name and returns a result
 * holding either flight data or, for most failures, an error. Decoding failures travel as
 * exceptions inside this code and are turned into error objects before they reach the caller.
 * Where an exception is caught decides its meaning: around the inner archives it is a corrupted
 * document, further out an unrecognised one.
 */
#include "MyDocumentFormat.h"

#include "DocumentLog.h"
#include "MyDataArchive.h"
#include "MyDocumentFormatGPX.h"
#include "MyErrors.h"
#include "MyFlightData.h"
#include "MyFlightDataArchiving.h"
#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"
#include "MyWindowSetup.h"

#include <stdexcept>

namespace {

// A failure of the reading that the caller turns into an error object.
struct UndecodableData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// With nilAllowed, a null return means that the archive was read and its root is nil; a null root
// that comes with a failure reason throws in either case. Without it, the result is never null.
template <class T>
std::shared_ptr<T> decode(const QByteArray& data, const MyKeyedArchiveRegistry& classes, bool nilAllowed)
{
    MyKeyedArchiveFailure failure;
    std::shared_ptr<T> root = MyKeyedUnarchiver::unarchiveObject<T>(data, classes, &failure);
    if (!root && (!nilAllowed || !failure.reason.isEmpty()))
        throw UndecodableData(failure.reason.isEmpty() ? "the archive's root is nil" : failure.reason.toStdString());
    return root;
}

// The envelope is decoded outside the try block below, so its failure passes to readFromData() and
// counts as unrecognised, not corrupted.
MyDocumentReadResult readOwnType(const QByteArray& data, const QString& displayName)
{
    MyDocumentReadResult result;
    // A nil root is an envelope that is not valid, as is a wrong magic number: unrecognised, without diagnostic.
    const std::shared_ptr<MyDataArchive> envelope = decode<MyDataArchive>(data, MyDataArchive::archiveClasses(), true);
    if (!envelope || !envelope->isValid()) {
        result.error = MyErrorUnrecognizedDocument(displayName);
        return result;
    }
    // Only newer data is refused: with a current version of 1, a 2 stops here, while a 1 or a 0 is
    // read on.
    if (envelope->flightDataVersion() > MyFlightDataVersion) {
        result.error = MyErrorObsoleteSoftware(displayName, envelope->softwareRelease());
        return result;
    }
    // The inner archives: any failure here is a corrupted document. A window state of another version is
    // skipped, and the document opens with the default layout.
    try {
        result.flightData = decode<MyFlightData>(envelope->flightDataBytes(), MyFlightDataArchiveClasses(), false);
        if (envelope->windowSetupVersion() == MyWindowSetupVersion)
            result.windowSetup =
                decode<MyWindowSetup>(envelope->windowSetupBytes(), MyWindowSetup::archiveClasses(), true);
    } catch (const std::exception&) {
        // The flight data may already be decoded when the window state fails. The result is
        // emptied so that an error never comes with content, as callers judge success by the
        // flight data.
        result = MyDocumentReadResult();
        result.error = MyErrorCorruptedDocument(displayName);
    }
    return result;
}

// Content that cannot be decoded: unrecognised, with the reason when the reading knows it.
MyDocumentReadResult undecodable(const QString& displayName, const std::optional<QString>& reason = std::nullopt)
{
    MyLog(lcDocument, "%s cannot decode data", "-[MyDocument readFromData:ofType:error:]");
    MyDocumentReadResult result;
    result.error =
        reason ? MyErrorUnrecognizedDocument(displayName, *reason) : MyErrorUnrecognizedDocument(displayName);
    return result;
}

// Tests the import in order: a failure with a reason of its own, then no flight data, where the
// parser's error is passed on, then a readable file without routes, which is refused as empty.
MyDocumentReadResult readGPX(const QByteArray& data, const QString& displayName)
{
    MyDocumentReadResult result;
    MyGPXImport import = MyImportGPXData(data);
    if (import.importFailure)
        return undecodable(displayName, import.importFailure);
    if (!import.flightData) {
        result.error = import.parserError;
        return result;
    }
    if (import.flightData->routeArray().empty()) {
        result.error = MyErrorEmptyGPXDocument(displayName);
        return result;
    }
    result.flightData = std::move(import.flightData);
    return result;
}

} // namespace

// The type name is ignored: whatever the document was read from, the output is the enveloped
// format.
QByteArray MyDocumentFormat::dataOfType(const QString&, const MyFlightData& flightData,
                                        const MyWindowSetup& windowSetup)
{
    const QByteArray flightBytes = MyKeyedArchiver::archivedData(&flightData, MyFlightDataArchiveClasses());
    const QByteArray setupBytes = MyKeyedArchiver::archivedData(&windowSetup, MyWindowSetup::archiveClasses());
    const MyDataArchive envelope(flightBytes, setupBytes);
    return MyKeyedArchiver::archivedData(&envelope, MyDataArchive::archiveClasses());
}

MyDocumentReadResult MyDocumentFormat::readFromData(const QByteArray& data, const QString& typeName,
                                                    const QString& displayName)
{
    try {
        if (typeName == VentrelDocumentType)
            return readOwnType(data, displayName);
        if (typeName == GPXDocumentType)
            return readGPX(data, displayName);
        // This type is a bare flight data archive with no envelope, so there is no magic number or
        // version to check and no window state to return.
        if (typeName == LumarcDocumentType) {
            MyDocumentReadResult result;
            result.flightData = decode<MyFlightData>(data, MyFlightDataArchiveClasses(), false);
            return result;
        }
        // An unknown type gives neither content nor error, so callers must test the flight data
        // and not the error.
        return {};
    } catch (const std::exception&) {
        return undecodable(displayName);
    }
}
