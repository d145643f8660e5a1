/*
 * Reads a release description from a local file or the network, parses it and posts the finished
 * operation to the context's thread. main() blocks its pool thread meanwhile, in a timed wait or
 * in an event loop of its own around the reply. cancel() sets a flag and, under the mutex, wakes
 * the wait or has the reply aborted on its own thread. The parsed result needs no lock, because it
 * is written before the hand-over and read after it.
 */
#include "MySoftwareUpdateOperation.h"

#include "MyThreadHandOver.h"
#include "MyUserDefaults.h"
#include "ShellLog.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr const char* mainMethod = "-[MySoftwareUpdateOperation main]";
constexpr int transferTimeoutMs = 30000;
constexpr int maximumRedirects = 5;

// Shared by all operations and atomic, since it may be set on one thread while main() reads it on
// another.
std::atomic<std::chrono::milliseconds::rep> releaseFileDelayMs = 10000;

} // namespace

MySoftwareUpdateOperation::MySoftwareUpdateOperation(QObject* context, FinishHandler finishHandler)
    : _releaseFileURL(MyReleaseFileURL())
    , _context(context)
    , _finishHandler(std::move(finishHandler))
{
}

void MySoftwareUpdateOperation::setReleaseFileDelay(std::chrono::milliseconds delay)
{
    releaseFileDelayMs = delay.count();
}

std::chrono::milliseconds MySoftwareUpdateOperation::releaseFileDelay()
{
    return std::chrono::milliseconds(releaseFileDelayMs.load());
}

bool MySoftwareUpdateOperation::hasReleaseSource()
{
    // The variable counts as set even when its value is empty.
    return qEnvironmentVariableIsSet("VentrelReleaseFilePath") || MyReleaseFileURL().isValid();
}

void MySoftwareUpdateOperation::main()
{
    QByteArray bytes;
    if (qEnvironmentVariableIsSet("VentrelReleaseFilePath")) {
        const QString path = QString::fromUtf8(qgetenv("VentrelReleaseFilePath"));
        const std::chrono::milliseconds delay = releaseFileDelay();
        MyLog(lcShell, "%s using %s", mainMethod, MyUtf8(QUrl::fromLocalFile(path).toString()));
        MyLog(lcShell, "%s in place of %s", mainMethod, MyUtf8(_releaseFileURL.toString()));
        MyLog(lcShell, "%s sleeping for %d seconds", mainMethod,
              static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(delay).count()));
        sleep(delay);
        MyLog(lcShell, "%s resuming", mainMethod);
        // The pause may have ended through a cancel, in which case the file is not touched.
        if (!_cancelled)
            bytes = readLocalFile(path);
    } else if (!_cancelled) {
        bytes = fetch(_releaseFileURL);
    }
    // A read that failed or was skipped arrives here as empty bytes.
    _releaseDictionary = MyReleaseDescription::read(bytes);
    if (_cancelled)
        return;
    // The captured pointer keeps the operation alive until the handler has run; it requires that a
    // shared pointer owns the operation. A cancel after the test above does not stop this call, so
    // the receiver must still compare the operation with its current one.
    MyPostToThreadOf(_context, [handler = _finishHandler, self = shared_from_this()] { handler(self); });
}

void MySoftwareUpdateOperation::cancel()
{
    // Setting the flag under the lock means that sleep() cannot miss the wake-up between testing
    // the flag and starting to wait.
    std::lock_guard lock(_mutex);
    _cancelled = true;
    _wakeUp.notify_all();
    // The reply lives on the queue's thread: abort it there. It is deleted only after leaving _reply.
    if (_reply)
        MyPostToThreadOf(_reply, [reply = _reply] { reply->abort(); });
}

void MySoftwareUpdateOperation::sleep(std::chrono::milliseconds delay)
{
    std::unique_lock lock(_mutex);
    // The predicate ends the wait at once if the cancel came first, and ignores spurious wake-ups.
    _wakeUp.wait_for(lock, delay, [this] { return _cancelled.load(); });
}

QByteArray MySoftwareUpdateOperation::readLocalFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MyLogDebug(lcShell, "%s cannot open %s", mainMethod, MyUtf8(path));
        return {};
    }
    // One byte more than allowed, so that a larger file (or a device without end) is refused, not cut.
    return file.read(MyReleaseDescription::maximumSize + 1);
}

QByteArray MySoftwareUpdateOperation::fetch(const QUrl& url)
{
    if (!MyReleaseDescription::isWebURL(url)) {
        MyLogDebug(lcShell, "%s no valid release server", mainMethod);
        return {};
    }
    // Made here so that the manager and its reply belong to the pool thread, where the local event
    // loop delivers their signals.
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkReply* reply = manager.get(request);
    QByteArray bytes;
    const qsizetype limit = MyReleaseDescription::maximumSize;
    // Refuses an oversized body as soon as its length is announced. A missing or too small length
    // is caught by the count while reading.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &bytes, limit] {
        // Reads at most one byte past the limit, enough to prove the excess: with 10 bytes of room
        // left it asks for 11. The abort sets an error, so what was gathered is dropped.
        bytes += reply->read(limit + 1 - bytes.size());
        if (bytes.size() > limit)
            reply->abort();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    {
        // A cancel before this block found no reply to abort, so the flag is tested again under
        // the same lock. A later cancel finds the stored reply.
        std::lock_guard lock(_mutex);
        _reply = reply;
        if (_cancelled)
            reply->abort();
    }
    // An abort above may already have finished the reply. Its quit would then have come before
    // exec(), and the loop would never end.
    if (!reply->isFinished())
        loop.exec();
    {
        std::lock_guard lock(_mutex);
        _reply = nullptr;
    }
    // On success, bytes that are still buffered are added below, within the same limit.
    const bool failed = reply->error() != QNetworkReply::NoError;
    if (failed)
        MyLogDebug(lcShell, "%s cannot read %s: %s", mainMethod, MyUtf8(url.toString()),
                   MyUtf8(reply->errorString()));
    else
        bytes += reply->read(limit + 1 - bytes.size());
    delete reply;
    return failed ? QByteArray() : bytes;
}

QString MySoftwareUpdateOperation::currentRelease() const
{
    return _releaseDictionary ? _releaseDictionary->value(MyReleaseFileKeyReleaseNumber) : QString();
}

QString MySoftwareUpdateOperation::installedRelease()
{
    return MyBundleShortVersionString();
}

QString MySoftwareUpdateOperation::downloadURL() const
{
    // The key's presence decides: an empty address in the description is returned as it is,
    // without falling back to the default.
    if (_releaseDictionary && _releaseDictionary->contains(MyReleaseFileKeyDownloadURL))
        return _releaseDictionary->value(MyReleaseFileKeyDownloadURL);
    return MyDefaultDownloadURL().toString();
}

bool MySoftwareUpdateOperation::isNewReleaseAvailable() const
{
    return _releaseDictionary && isReleaseBefore(installedRelease(), currentRelease());
}

bool MySoftwareUpdateOperation::isReleaseBefore(const QString& installed, const QString& current)
{
    // A missing release number orders after nothing.
    if (current.isEmpty())
        return false;
    // Equal numbers give false, and a number that merely extends the other orders after it: "2.0"
    // comes before "2.0.1".
    return QString::compare(installed, current, Qt::CaseSensitive) < 0;
}
