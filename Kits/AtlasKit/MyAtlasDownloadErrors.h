#pragma once
// The errors that end the download of an atlas item, in three domains:
// - "com.vks.error.MyAtlasDownload": what the downloader itself refuses (codes below);
// - MyAtlasURLErrorDomain: failures of the transfer;
// - MyAtlasFileErrorDomain: failures to create the folder or to write the file.
// The transfer and file codes keep the numbers of the Cocoa URL-loading and file errors (-1001 timed out, 640 out
// of space...), which the atlas window's error texts are keyed on.
#include "MyError.h"

#include <QString>
#include <optional>

class MyAtomicFile;

inline const QString MyAtlasDownloadErrorDomain = QStringLiteral("com.vks.error.MyAtlasDownload");
inline const QString MyAtlasURLErrorDomain = QStringLiteral("NSURLErrorDomain");
inline const QString MyAtlasFileErrorDomain = QStringLiteral("NSCocoaErrorDomain");

enum MyAtlasDownloadErrorCode : int {
    MyAtlasDownloadErrorNoTransfer = 1, // no transfer could be made for the item's URL (invalid URL or scheme)
    MyAtlasDownloadErrorNotPdfMediaType = 2, // the response's media type is not application/pdf
    MyAtlasDownloadErrorHttpStatus = 3, // the response's HTTP status is not 2xx (404 and 410 excepted, below)
    MyAtlasDownloadErrorNotPdfDocument = 4, // the body does not start with "%PDF-" or lacks its end-of-file marker
    MyAtlasDownloadErrorTooLarge = 5, // the body is larger than the size cap
};

enum MyAtlasURLErrorCode : int {
    MyAtlasURLErrorUnknown = -1,
    MyAtlasURLErrorTimedOut = -1001,
    MyAtlasURLErrorUnsupportedURL = -1002,
    MyAtlasURLErrorCannotFindHost = -1003,
    MyAtlasURLErrorCannotConnectToHost = -1004,
    MyAtlasURLErrorNetworkConnectionLost = -1005,
    MyAtlasURLErrorHTTPTooManyRedirects = -1007,
    MyAtlasURLErrorResourceUnavailable = -1008,
    MyAtlasURLErrorNotConnectedToInternet = -1009,
    MyAtlasURLErrorFileDoesNotExist = -1100, // also an HTTP status 404 or 410: the chart is not published
    MyAtlasURLErrorSecureConnectionFailed = -1200,
};

enum MyAtlasFileErrorCode : int {
    MyAtlasFileWriteUnknownError = 512,
    MyAtlasFileWriteNoPermissionError = 513,
    MyAtlasFileWriteOutOfSpaceError = 640,
    MyAtlasFileWriteVolumeReadOnlyError = 642,
};

MyError MyAtlasDownloadError(MyAtlasDownloadErrorCode code);
// A file error from the C library's error number of the failing call.
MyError MyAtlasFileError(int errorNumber, const QString& description);
// The file error of the file's last failing call; Qt also tells a full disk apart when the error number is lost.
MyError MyAtlasFileError(const MyAtomicFile& file);
// What a file written into the folder meets now, tried with a file that is removed at once: none when the folder
// takes files. A folder chosen for the atlas is tried so before it is kept, not only once a download writes in it.
std::optional<MyError> MyAtlasFolderWriteError(const QString& folderPath);
// "Error Domain=<domain> Code=<code> "<description>"", for the logs.
QString MyAtlasErrorDescription(const MyError& error);
