#pragma once
// Fetches one atlas item's PDF of a cycle and stores it in the atlas folder as "<code>_<cycle>.pdf"; a missing
// folder is made, with its missing parents, once a whole chart has come.
// A transfer succeeds only with a 2xx status, a PDF media type and a body within the size cap that starts with
// "%PDF-" and ends with an end-of-file marker; only then does the file replace a stored one, by atomic rename.
// Any failure or cancellation leaves the stored file as it was and no temporary file behind.
// Main thread; the end is reported on the event loop, never from within start().
#include "MyAtlasDownloadErrors.h"
#include "MyAtlasStructureItem.h"
#include "MyAtlasTransport.h"
#include "MyAtomicFile.h"

#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

class MyAtlasItemDownloader;

class MyAtlasItemDownloaderDelegate {
public:
    virtual void atlasItemDownloaderDidFinish(MyAtlasItemDownloader& itemDownloader) = 0;
    virtual QString atlasFolderPath() const = 0;

protected:
    ~MyAtlasItemDownloaderDelegate() = default;
};

class MyAtlasItemDownloader : private MyAtlasTransferDelegate {
public:
    static constexpr int kDefaultTransferTimeoutMs = 60'000;

    // Throws MyPreconditionError without an item, a delegate or a transport.
    MyAtlasItemDownloader(MyAtlasStructureItemPtr item, MyAtlasItemDownloaderDelegate* delegate,
                          std::shared_ptr<MyAtlasTransport> transport);
    ~MyAtlasItemDownloader();
    MyAtlasItemDownloader(const MyAtlasItemDownloader&) = delete;
    MyAtlasItemDownloader& operator=(const MyAtlasItemDownloader&) = delete;

    // The cycle to fetch (the current one when none is set), the size cap and the time-out; before start().
    void setCycle(const QString& cycle);
    void setMaximumDownloadSize(int64_t bytes);
    void setTransferTimeout(int milliseconds);

    // The item's publication pattern with "<C>", "<c>" and "<R>" expanded.
    QUrl downloadURL() const;
    // The atlas folder joined with "<code>_<cycle>.pdf".
    QString downloadPath() const;

    void start();
    // Ends a running transfer; nothing is reported afterwards.
    void cancel();
    // A transfer is running.
    bool isStarted() const { return _state == State::Running; }

    const std::optional<MyError>& error() const { return _error; }
    // Bytes written; 0 unless the item was stored.
    int64_t dataLength() const { return _dataLength; }
    const MyAtlasStructureItemPtr& item() const { return _item; }
    MyAtlasItemDownloaderDelegate* delegate() const { return _delegate; }

private:
    enum class State { New, Running, Ended, Cancelled };

    void transferDidReceiveResponse(int statusCode, const QString& contentType, qint64 contentLength) override;
    void transferDidReceiveData(const QByteArray& data) override;
    void transferDidFail(const MyError& error) override;
    void transferDidFinish() override;

    QString cycle() const;
    // The file name made of the code and the cycle, or a null text when they cannot name a file.
    QString downloadFilename() const;
    // Opens the file at once when the folder exists; else the body is kept until the end of the transfer.
    void openFile();
    // Makes the folder (with its missing parents) and writes the kept body to the file; false after a failure.
    bool makeFolderAndWritePendingData();
    void discardFile();
    void refuse(MyAtlasDownloadErrorCode code, const char* reason);
    // Logs the failure ("<method> failed to write <path>" and the error) and ends the item with the error.
    void failFileOperation(const char* method, const char* failure, const QString& path, const MyError& error);
    void fail(const MyError& error);
    void reportEnd();

    const MyAtlasStructureItemPtr _item;
    MyAtlasItemDownloaderDelegate* const _delegate;
    const std::shared_ptr<MyAtlasTransport> _transport;
    QString _cycle;
    int64_t _maximumDownloadSize;
    int _transferTimeoutMs = kDefaultTransferTimeoutMs;

    State _state = State::New;
    std::unique_ptr<MyAtlasTransfer> _connection;
    bool _responseAccepted = false; // a response that may bring a chart
    std::unique_ptr<MyAtomicFile> _file;
    QByteArray _pendingData; // the body while the folder does not exist
    int64_t _receivedLength = 0;
    QByteArray _head; // the first bytes, until the signature can be checked
    QByteArray _tail; // the last bytes, where the end-of-file marker must be
    std::optional<MyError> _error;
    int64_t _dataLength = 0;
    // Delivers a report that must not come from within start(); dies with the item downloader.
    QObject _context;
};
