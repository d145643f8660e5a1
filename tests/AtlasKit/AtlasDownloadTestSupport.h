/*
 * Transfers here run entirely under the test's control, with no network and no waiting. Starting
 * one on FakeTransport returns an object the caller owns, while the transport keeps a plain
 * pointer to it in its running list. The test looks it up with find, then calls answer, succeed or
 * fail, which call the transfer's delegate directly before returning. Destroying the transfer
 * takes it off the list, and answer relies on this to stop midway.
 */
#pragma once
// Doubles of the atlas download tests: items with any code and pattern, a delegate that records what it is
// told, and a transport whose transfers the test ends by hand.
#include "AtlasTestSupport.h"
#include "MyAtlasDownloader.h"
#include "MyAtlasStructureItem.h"
#include "MyAtlasTransport.h"
#include "TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace atlastest {

class TestItem : public MyAtlasStructureItem {
public:
    TestItem(QString code, QString urlPattern)
        : _code(std::move(code))
        , _urlPattern(std::move(urlPattern))
    {
    }
    QString code() const override { return _code; }
    QString name() const override { return _code; }
    QString urlPattern() const override { return _urlPattern; }
    bool ignoreFirstPage() const override { return false; }

private:
    QString _code;
    QString _urlPattern;
};

inline MyAtlasStructureItemPtr testItem(const QString& code, const QString& urlPattern)
{
    return std::make_shared<TestItem>(code, urlPattern);
}

// loadedCodes and doneCounts grow together: the same index gives an item and the downloader's
// count at the moment it was reported.
class RecordingDelegate : public MyAtlasDownloaderDelegate {
public:
    void atlasDownloader(MyAtlasDownloader& downloader, const MyAtlasStructureItemPtr& item) override
    {
        loadedCodes.append(item->code());
        doneCounts.append(downloader.doneCount());
    }
    void atlasDownloaderDidFinish(MyAtlasDownloader& downloader) override
    {
        ++finishCount;
        // The hook runs after the count is raised, so it sees the current finish included. Calling
        // an empty std::function would throw, hence the test.
        if (onFinish)
            onFinish(downloader);
    }

    QStringList loadedCodes;
    QList<int> doneCounts;
    int finishCount = 0;
    std::function<void(MyAtlasDownloader&)> onFinish;
};

class FakeTransport : public MyAtlasTransport {
public:
    struct Transfer : MyAtlasTransfer {
        Transfer(FakeTransport* owner, QUrl url, MyAtlasTransferDelegate* delegate)
            : owner(owner)
            , url(std::move(url))
            , delegate(delegate)
        {
        }
        // The transport must outlive its transfers, because each one removes itself from the
        // owner's list here.
        ~Transfer() override { owner->running.removeOne(this); }
        FakeTransport* owner;
        QUrl url;
        MyAtlasTransferDelegate* delegate;
    };

    std::unique_ptr<MyAtlasTransfer> startTransfer(const QUrl& url, int timeoutMs,
                                                   MyAtlasTransferDelegate& delegate) override
    {
        auto transfer = std::make_unique<Transfer>(this, url, &delegate);
        running.append(transfer.get());
        started.append(url);
        lastTimeoutMs = timeoutMs;
        return transfer;
    }

    // The running transfer whose URL contains the text.
    Transfer* find(const QString& text) const
    {
        // Transfers are searched in the order they started, so a text that fits several URLs finds
        // the oldest. A null result must not be passed on to answer, succeed or fail, which
        // dereference it.
        for (Transfer* transfer : running)
            if (transfer->url.toString().contains(text))
                return transfer;
        return nullptr;
    }
    bool isRunning(Transfer* transfer) const { return running.contains(transfer); }

    // Plays a response, the body in pieces and the end, as long as the transfer lives.
    void answer(Transfer* transfer, int status, const QString& contentType, const QByteArray& body,
                qint64 announcedLength = -1, int pieceSize = 0)
    {
        // Copied first because a callback may destroy the transfer, after which its delegate
        // member could no longer be read.
        MyAtlasTransferDelegate* delegate = transfer->delegate;
        delegate->transferDidReceiveResponse(status, contentType, announcedLength);
        // Ten bytes with a piece size of 4 arrive as 4, 4 and 2, since mid() stops at the end. A
        // piece size of 0 sends the body whole, and an empty body sends no data at all.
        for (qsizetype at = 0; at < body.size() && isRunning(transfer);) {
            const qsizetype length = pieceSize > 0 ? pieceSize : body.size();
            delegate->transferDidReceiveData(body.mid(at, length));
            at += length;
        }
        if (isRunning(transfer))
            delegate->transferDidFinish();
    }
    void succeed(Transfer* transfer, const QByteArray& body = TestHttpServer::pdf())
    {
        answer(transfer, 200, QStringLiteral("application/pdf"), body, body.size());
    }
    // The transfer stays in the running list after failing, until its owner destroys it.
    void fail(Transfer* transfer, const MyError& error) { transfer->delegate->transferDidFail(error); }

    QList<Transfer*> running;
    // Grows with each start and is never trimmed, so it still holds the URLs of transfers that
    // have ended.
    QList<QUrl> started;
    int lastTimeoutMs = 0;
};

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    // The marker text tells a missing file from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

inline QStringList folderEntries(const QString& folder)
{
    // Hidden and system entries are included so that leftover files show up, and sorting by name
    // gives lists a fixed order to compare.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace atlastest
