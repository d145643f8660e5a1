#pragma once
// One software update check: fetches the release description on the update queue's thread, then hands itself to
// the main thread (its finish handler, called through a queued invocation on a context object) unless it was
// cancelled. The release number and download page are read from the description; the comparison with the
// installed release is a plain text comparison, as the releases have always been numbered.
//
// With the environment variable "VentrelReleaseFilePath" set, a local file takes the place of the server, after a
// pause that leaves time to try a cancel.
#include "MyReleaseDescription.h"

#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QNetworkReply;

class MySoftwareUpdateOperation : public std::enable_shared_from_this<MySoftwareUpdateOperation> {
public:
    using FinishHandler = std::function<void(const std::shared_ptr<MySoftwareUpdateOperation>&)>;

    // Made on the main thread: the release server is read from the settings now. The handler runs on the
    // context's thread; the context must outlive main() (its owner cancels and waits for its queue).
    MySoftwareUpdateOperation(QObject* context, FinishHandler finishHandler);

    // On the queue's thread.
    void main();

    // Any thread. A cancelled operation schedules nothing; a wait or a transfer under way is cut short.
    void cancel();
    bool isCancelled() const { return _cancelled; }

    // Read on the main thread once the operation has finished.
    const std::optional<MyReleaseDictionary>& releaseDictionary() const { return _releaseDictionary; }
    // The description's release number; empty without description or key.
    QString currentRelease() const;
    // The application's short version.
    static QString installedRelease();
    // The description's download page, or the default page.
    QString downloadURL() const;
    bool isNewReleaseAvailable() const;
    // Whether the installed release orders before the current one, character by character ("1.9" < "1.10" is false).
    static bool isReleaseBefore(const QString& installed, const QString& current);

    // Whether a check has anything to ask: a valid release server in the settings, or a local release file named
    // by "VentrelReleaseFilePath". Without either no check is made.
    static bool hasReleaseSource();

    // The pause before a local release file is read (10 seconds).
    static void setReleaseFileDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds releaseFileDelay();

private:
    QByteArray fetch(const QUrl& url);
    QByteArray readLocalFile(const QString& path) const;
    void sleep(std::chrono::milliseconds delay);

    const QUrl _releaseFileURL;
    QObject* const _context;
    const FinishHandler _finishHandler;
    std::optional<MyReleaseDictionary> _releaseDictionary;

    std::atomic<bool> _cancelled = false;
    std::mutex _mutex; // guards the wait and the transfer under way
    std::condition_variable _wakeUp;
    QNetworkReply* _reply = nullptr;
};
