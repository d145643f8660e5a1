#pragma once
// Brings the atlas up to date: fetches each item's PDF of the current cycle, at most eight at a time, in list
// order, and tells its delegate of each item's end and of the end of the whole download. The first item is the
// probe: its failure cancels every transfer and ends the download; other failures are logged and counted.
// The cycle is taken once, at start, for every item. Main thread.
#include "MyAtlasItemDownloader.h"
#include "MyAtlasStructureItem.h"
#include "MyAtlasTransport.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <memory>
#include <vector>

class MyAtlasDownloader;

class MyAtlasDownloaderDelegate {
public:
    // An item has ended, stored or failed (its item downloader tells which).
    virtual void atlasDownloader(MyAtlasDownloader& downloader, const MyAtlasStructureItemPtr& item) = 0;
    // The download has ended; told once. The delegate may release the downloader from within this call.
    virtual void atlasDownloaderDidFinish(MyAtlasDownloader& downloader) = 0;

protected:
    ~MyAtlasDownloaderDelegate() = default;
};

class MyAtlasDownloader : private MyAtlasItemDownloaderDelegate {
public:
    static constexpr int kMaximumConcurrentTransfers = 8;

    // The size cap comes from the settings; the transport is Qt Network unless one is given.
    // Throws MyPreconditionError without a delegate or a folder.
    MyAtlasDownloader(MyAtlasDownloaderDelegate* delegate, QString atlasFolderPath,
                      std::shared_ptr<MyAtlasTransport> transport = nullptr);
    ~MyAtlasDownloader();
    MyAtlasDownloader(const MyAtlasDownloader&) = delete;
    MyAtlasDownloader& operator=(const MyAtlasDownloader&) = delete;

    // Before start().
    void addAtlasStructureItem(const MyAtlasStructureItemPtr& item);
    void addAtlasStructureItemFromArray(const QList<MyAtlasStructureItemPtr>& items);
    void setMaximumDownloadSize(int64_t bytes);
    void setTransferTimeout(int milliseconds);

    int atlasStructureItemCount() const { return int(_itemDownloaderArray.size()); }

    void start();
    // Cancels every running transfer: nothing is written and the delegate is told nothing more.
    void stop();

    // Every item has ended.
    bool isFinished() const { return _doneCount == atlasStructureItemCount(); }
    int doneCount() const { return _doneCount; }
    // Seconds since start().
    double doneTime() const;
    // The cycle fetched, taken at start(); null before.
    const QString& cycle() const { return _cycle; }
    const std::vector<std::unique_ptr<MyAtlasItemDownloader>>& itemDownloaderArray() const
    {
        return _itemDownloaderArray;
    }
    QString atlasFolderPath() const override { return _atlasFolderPath; }

private:
    void atlasItemDownloaderDidFinish(MyAtlasItemDownloader& itemDownloader) override;
    void startNextItem();
    void finish();

    MyAtlasDownloaderDelegate* const _delegate;
    const QString _atlasFolderPath;
    const std::shared_ptr<MyAtlasTransport> _transport;
    std::vector<std::unique_ptr<MyAtlasItemDownloader>> _itemDownloaderArray;
    int _nextItemIndex = 0;
    int _doneCount = 0;
    QElapsedTimer _startDate;
    QString _cycle;
    int64_t _maximumDownloadSize;
    int _transferTimeoutMs = MyAtlasItemDownloader::kDefaultTransferTimeoutMs;
    bool _started = false;
    bool _stopped = false;
    bool _finishReported = false;
    // Expires with the downloader, so that a callback can tell whether the delegate released it.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    QObject _context;
};
