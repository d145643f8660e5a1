/*
 * Runs one item through a single transfer, from New to Running and then to Ended or Cancelled. The
 * response is checked first, then each piece of the body is counted, tested and either written to
 * an atomic file or kept in memory, and the file is committed only after the last check. Failures
 * meet in fail(), and each reported end goes through reportEnd(). The delegate may destroy the
 * object during that report, so a method returns at once after a call that can lead there.
 */
#include "MyAtlasItemDownloader.h"

#include "AtlasKitLog.h"
#include "MyAiracCalendar.h"
#include "MyAtlasNetworkTransport.h"
#include "MyAtlasSettings.h"
#include "MyMacroProcessor.h"
#include "MyPrecondition.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <filesystem>
#include <system_error>

namespace {

const QByteArray kPdfSignature = QByteArrayLiteral("%PDF-");
const QByteArray kEndOfFileMarker = QByteArrayLiteral("%%EOF");
// Readers look for the end-of-file marker within the last kilobyte of a document.
constexpr qsizetype kTailLength = 1024;

// Accepts ASCII letters and digits only, so a name such as "../x" fails on its first character,
// and a separator or a dot can never reach the path.
bool isPlainName(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

} // namespace

MyAtlasItemDownloader::MyAtlasItemDownloader(MyAtlasStructureItemPtr item, MyAtlasItemDownloaderDelegate* delegate,
                                             std::shared_ptr<MyAtlasTransport> transport)
    : _item(std::move(item))
    , _delegate(delegate)
    , _transport(std::move(transport))
    , _maximumDownloadSize(MyAtlasSettings().maximumDownloadSize)
{
    // The checks read the members because the arguments have already been moved from.
    MY_PRECONDITION(_item != nullptr);
    MY_PRECONDITION(_delegate != nullptr);
    MY_PRECONDITION(_transport != nullptr);
}

MyAtlasItemDownloader::~MyAtlasItemDownloader()
{
    // The transfer goes first, so that it cannot deliver to an object whose file is already gone.
    // The delegate is not told.
    _connection.reset();
    discardFile();
}

void MyAtlasItemDownloader::setCycle(const QString& cycle)
{
    MY_PRECONDITION(_state == State::New);
    _cycle = cycle;
}

void MyAtlasItemDownloader::setMaximumDownloadSize(int64_t bytes)
{
    MY_PRECONDITION(_state == State::New);
    _maximumDownloadSize = bytes;
}

void MyAtlasItemDownloader::setTransferTimeout(int milliseconds)
{
    MY_PRECONDITION(_state == State::New);
    _transferTimeoutMs = milliseconds;
}

QString MyAtlasItemDownloader::cycle() const
{
    // A null cycle means none was set; the calendar is then asked at each call.
    return _cycle.isNull() ? MyAiracCalendar::sharedInstance().currentCycle() : _cycle;
}

QUrl MyAtlasItemDownloader::downloadURL() const
{
    const QString code = _item->code();
    const QMap<QString, QString> values = {
        {QStringLiteral("<C>"), code.toUpper()},
        {QStringLiteral("<c>"), code.toLower()},
        {QStringLiteral("<R>"), cycle()},
    };
    // For the code "Abcd", "<C>" becomes "ABCD" and "<c>" becomes "abcd". StrictMode makes a
    // malformed result an invalid URL, which start() then turns into a reported error.
    return QUrl(MyMacroProcessor(_item->urlPattern()).expand(values), QUrl::StrictMode);
}

QString MyAtlasItemDownloader::downloadFilename() const
{
    // The name is made only of the code and the cycle, and both must be plain, so that it stays in the folder.
    const QString code = _item->code();
    // Read once, so that the cycle checked is the one put in the name.
    const QString currentCycle = cycle();
    if (!isPlainName(code) || MyAiracCalendar::sharedInstance().indexFromCycle(currentCycle) == -1)
        return QString();
    return code + u'_' + currentCycle + QStringLiteral(".pdf");
}

QString MyAtlasItemDownloader::downloadPath() const
{
    const QString filename = downloadFilename();
    return filename.isNull() ? QString() : _delegate->atlasFolderPath() + u'/' + filename;
}

void MyAtlasItemDownloader::start()
{
    MY_PRECONDITION(_state == State::New);
    MY_PRECONDITION(_connection == nullptr);
    MY_PRECONDITION(!_error);
    // Set before the transfer starts, because the transfer callbacks ignore events in any other
    // state.
    _state = State::Running;
    const QUrl url = downloadURL();
    if (!downloadFilename().isNull() && MyAtlasNetworkTransport::isSupportedURL(url))
        _connection = _transport->startTransfer(url, _transferTimeoutMs, *this);
    if (!_connection) {
        MyLog(lcAtlasKit, "%s failed to alloc connection for '%s'", "-[MyAtlasItemDownloader start]",
              MyUtf8(url.toString()));
        _error = MyAtlasDownloadError(MyAtlasDownloadErrorNoTransfer);
        // The caller is still starting transfers: the end comes on the next pass of the event loop.
        QTimer::singleShot(0, &_context, [this] {
            // cancel() may have run since start(), and then nothing is reported. If the item
            // downloader has been destroyed, _context has gone with it and this call is never
            // made.
            if (_state == State::Running) {
                _state = State::Ended;
                reportEnd();
            }
        });
    }
}

void MyAtlasItemDownloader::cancel()
{
    // An item that was never started, has ended or was already cancelled cannot be cancelled;
    // callers can ask isStarted() first.
    MY_PRECONDITION(_state == State::Running);
    _state = State::Cancelled;
    _connection.reset();
    discardFile();
}

void MyAtlasItemDownloader::transferDidReceiveResponse(int statusCode, const QString& contentType,
                                                       qint64 contentLength)
{
    if (_state != State::Running)
        return;
    // A later response replaces an earlier one.
    discardFile();
    _receivedLength = 0;
    _head.clear();
    _tail.clear();
    if (statusCode == 404 || statusCode == 410) {
        // The chart is not (or no longer) published: the failure the window explains as such.
        const QString reason = QStringLiteral("HTTP status %1").arg(statusCode);
        MyLog(lcAtlasKit, "%s refused %s from %s: %s", "-[MyAtlasItemDownloader refuse:reason:]",
              MyUtf8(_item->code()), MyUtf8(downloadURL().toString()), MyUtf8(reason));
        fail(MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorFileDoesNotExist, reason, QString()});
        // The delegate may have destroyed this object within fail(), so no member may be touched
        // from here on.
        return;
    }
    if (statusCode < 200 || statusCode > 299) {
        refuse(MyAtlasDownloadErrorHttpStatus, qPrintable(QStringLiteral("HTTP status %1").arg(statusCode)));
        return;
    }
    // Parameters are cut off: "application/pdf; charset=binary" is compared as "application/pdf".
    const QString mediaType = contentType.section(u';', 0, 0).trimmed();
    if (mediaType.compare(QLatin1String("application/pdf"), Qt::CaseInsensitive) != 0) {
        refuse(MyAtlasDownloadErrorNotPdfMediaType,
               qPrintable(QStringLiteral("media type '%1'").arg(contentType.left(100))));
        return;
    }
    // An unknown length arrives as -1 and passes; transferDidReceiveData() applies the cap to what
    // really comes.
    if (contentLength > _maximumDownloadSize) {
        refuse(MyAtlasDownloadErrorTooLarge, qPrintable(QStringLiteral("announced length %1").arg(contentLength)));
        return;
    }
    // Must precede openFile(): if opening fails, discardFile() clears the flag again, and setting
    // it afterwards would touch an object that may be gone.
    _responseAccepted = true;
    openFile();
}

void MyAtlasItemDownloader::openFile()
{
    // A missing folder is made only once a whole chart has come: until then the body waits in memory, so that a
    // failed transfer leaves no empty folder behind.
    if (!QFileInfo(_delegate->atlasFolderPath()).isDir())
        return;
    const QString path = downloadPath();
    _file = std::make_unique<MyAtomicFile>(path);
    if (!_file->open())
        failFileOperation("-[MyAtlasItemDownloader connection:didReceiveResponse:]", "failed to write", path,
                          MyAtlasFileError(*_file));
}

// Late counterpart of openFile(), used when the folder was missing at the response. It opens the
// file and writes the whole kept body in one go; the caller still has to commit it. After false
// the end has already been reported.
bool MyAtlasItemDownloader::makeFolderAndWritePendingData()
{
    const char* const method = "-[MyAtlasItemDownloader connectionDidFinishLoading:]";
    const QString folderPath = _delegate->atlasFolderPath();
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folderPath).toStdString()),
                                        folderError);
    // A folder that has appeared since the response is no error: create_directories accepts an
    // existing one.
    if (folderError) {
        failFileOperation(method, "failed to created folder", folderPath,
                          MyAtlasFileError(folderError.value(), QString::fromStdString(folderError.message())));
        return false;
    }
    const QString path = downloadPath();
    _file = std::make_unique<MyAtomicFile>(path);
    if (!_file->open() || !_file->write(_pendingData)) {
        failFileOperation(method, "failed to write", path, MyAtlasFileError(*_file));
        return false;
    }
    _pendingData.clear();
    return true;
}

void MyAtlasItemDownloader::transferDidReceiveData(const QByteArray& data)
{
    if (_state != State::Running || !_responseAccepted)
        return;
    // Counted before anything is stored, so that bytes beyond the cap are never written. With a
    // cap of 1000 and 900 received, a piece of 200 makes 1100 and ends the item.
    _receivedLength += data.size();
    if (_receivedLength > _maximumDownloadSize) {
        refuse(MyAtlasDownloadErrorTooLarge, "body larger than the size cap");
        return;
    }
    // Collects the first five bytes, however the body is cut. "%P" is a prefix of the signature
    // and passes; "DF-1.7" then adds only "DF-" and completes it. A body starting with "<html" is
    // refused at its first piece.
    if (_head.size() < kPdfSignature.size()) {
        _head += data.left(kPdfSignature.size() - _head.size());
        if (!kPdfSignature.startsWith(_head)) {
            refuse(MyAtlasDownloadErrorNotPdfDocument, "body does not start with %PDF-");
            return;
        }
    }
    // Keeps the last 1024 bytes across pieces, so that a marker split between two of them is still
    // found. A tail of 1000 bytes and a piece of 100 make 1100; the first 76 are dropped.
    if (data.size() >= kTailLength) {
        _tail = data.right(kTailLength);
    } else {
        _tail += data;
        if (_tail.size() > kTailLength)
            _tail.remove(0, _tail.size() - kTailLength);
    }
    // No file means that the folder was missing at the response, since a failed open ends the
    // item.
    if (!_file)
        _pendingData += data;
    else if (!_file->write(data))
        failFileOperation("-[MyAtlasItemDownloader connection:didReceiveData:]", "failed to write", _file->fileName(),
                          MyAtlasFileError(*_file));
}

void MyAtlasItemDownloader::transferDidFail(const MyError& error)
{
    if (_state == State::Running)
        fail(error);
}

void MyAtlasItemDownloader::transferDidFinish()
{
    if (_state != State::Running)
        return;
    // Destroys the transfer from within its own callback, which a transfer must allow by touching
    // nothing of itself afterwards.
    _connection.reset();
    // The head is compared in full here: a body of only "%PD" passes the prefix test above but is
    // no document.
    if (!_responseAccepted || _head != kPdfSignature || !_tail.contains(kEndOfFileMarker)) {
        refuse(MyAtlasDownloadErrorNotPdfDocument, "body is not a whole PDF document");
        return;
    }
    if (!_file && !makeFolderAndWritePendingData())
        return;
    // The stored file is replaced only here, after every check has passed.
    if (!_file->commit()) {
        failFileOperation("-[MyAtlasItemDownloader connectionDidFinishLoading:]", "failed to write", _file->fileName(),
                          MyAtlasFileError(*_file));
        return;
    }
    _file.reset();
    _dataLength = _receivedLength;
    // State and length are final before the report, as the delegate may read them from within it.
    _state = State::Ended;
    reportEnd();
}

void MyAtlasItemDownloader::refuse(MyAtlasDownloadErrorCode code, const char* reason)
{
    // Logged before fail(), after which the item may be gone. The reason may point into a
    // temporary of the caller, so it is used here and not kept.
    MyLog(lcAtlasKit, "%s refused %s from %s: %s", "-[MyAtlasItemDownloader refuse:reason:]", MyUtf8(_item->code()),
          MyUtf8(downloadURL().toString()), reason);
    fail(MyAtlasDownloadError(code));
}

void MyAtlasItemDownloader::failFileOperation(const char* method, const char* failure, const QString& path,
                                              const MyError& error)
{
    MyLog(lcAtlasKit, "%s %s %s", method, failure, MyUtf8(path));
    MyLog(lcAtlasKit, "%s _error = %s", method, MyUtf8(MyAtlasErrorDescription(error)));
    fail(error);
}

// Common end of every failure after the transfer has begun. The transfer is destroyed before the
// error is copied, so the error passed in must not be stored inside the transfer.
void MyAtlasItemDownloader::fail(const MyError& error)
{
    _connection.reset();
    discardFile();
    _error = error;
    _dataLength = 0;
    _state = State::Ended;
    reportEnd();
}

// Drops the file without committing it, along with the kept body. The head and tail stay, and are
// cleared when a next response arrives.
void MyAtlasItemDownloader::discardFile()
{
    _file.reset();
    _pendingData.clear();
    _responseAccepted = false;
}

void MyAtlasItemDownloader::reportEnd()
{
    // Last: the delegate may release this item downloader.
    _delegate->atlasItemDownloaderDidFinish(*this);
}
