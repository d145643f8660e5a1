/*
 * Downloads a list of atlas items, a limited number at a time, and reports to a delegate. Items
 * and limits are set before start(), which fixes the cycle and starts the first batch; from then
 * on each finished item is reported and makes room for the next, until all are done. If the item
 * added first fails, the whole download ends. After stop() the items' reports are dropped, and
 * finish() tells the delegate at most once.
 */
#include "MyAtlasDownloader.h"

#include "AtlasKitLog.h"
#include "MyAiracCalendar.h"
#include "MyAtlasNetworkTransport.h"
#include "MyAtlasSettings.h"
#include "MyPrecondition.h"

#include <QTimer>

MyAtlasDownloader::MyAtlasDownloader(MyAtlasDownloaderDelegate* delegate, QString atlasFolderPath,
                                     std::shared_ptr<MyAtlasTransport> transport)
    : _delegate(delegate)
    , _atlasFolderPath(std::move(atlasFolderPath))
    , _transport(transport ? std::move(transport) : std::make_shared<MyAtlasNetworkTransport>())
    , _maximumDownloadSize(MyAtlasSettings::fromUserDefaults().maximumDownloadSize)
{
    MY_PRECONDITION(_delegate != nullptr);
    MY_PRECONDITION(!_atlasFolderPath.isEmpty());
}

MyAtlasDownloader::~MyAtlasDownloader() = default;

void MyAtlasDownloader::addAtlasStructureItem(const MyAtlasStructureItemPtr& item)
{
    // An item added after start() would miss the cycle and the limits handed out there.
    MY_PRECONDITION(!_started);
    MyAtlasItemDownloaderDelegate* const itemDelegate = this;
    _itemDownloaderArray.push_back(std::make_unique<MyAtlasItemDownloader>(item, itemDelegate, _transport));
}

void MyAtlasDownloader::addAtlasStructureItemFromArray(const QList<MyAtlasStructureItemPtr>& items)
{
    for (const MyAtlasStructureItemPtr& item : items)
        addAtlasStructureItem(item);
}

void MyAtlasDownloader::setMaximumDownloadSize(int64_t bytes)
{
    MY_PRECONDITION(!_started);
    _maximumDownloadSize = bytes;
}

void MyAtlasDownloader::setTransferTimeout(int milliseconds)
{
    MY_PRECONDITION(!_started);
    _transferTimeoutMs = milliseconds;
}

double MyAtlasDownloader::doneTime() const
{
    return _startDate.isValid() ? double(_startDate.nsecsElapsed()) / 1e9 : 0.0;
}

void MyAtlasDownloader::start()
{
    MY_PRECONDITION(!_started);
    MY_PRECONDITION(_nextItemIndex == 0);
    MY_PRECONDITION(_doneCount == 0);
    _started = true;
    // One cycle for the whole download, even if it runs past an effective date; an empty cycle (none in force)
    // makes every item fail without a transfer.
    _cycle = MyAiracCalendar::sharedInstance().currentCycle();
    for (const auto& itemDownloader : _itemDownloaderArray) {
        itemDownloader->setCycle(_cycle);
        itemDownloader->setMaximumDownloadSize(_maximumDownloadSize);
        itemDownloader->setTransferTimeout(_transferTimeoutMs);
    }
    _startDate.start();
    if (_itemDownloaderArray.empty()) {
        // Deferred to the event loop, so that the delegate is not called from within start(). The
        // timer drops the call if _context is destroyed first.
        QTimer::singleShot(0, &_context, [this] { finish(); });
        return;
    }
    while (_nextItemIndex < atlasStructureItemCount() && _nextItemIndex < kMaximumConcurrentTransfers)
        startNextItem();
}

void MyAtlasDownloader::startNextItem()
{
    // The index moves on before the item starts, so a nested call would take the next item and not
    // this one again.
    _itemDownloaderArray[size_t(_nextItemIndex++)]->start();
}

void MyAtlasDownloader::stop()
{
    MY_PRECONDITION(_started);
    // Set before cancelling, so that an item reporting its end during cancel() is dropped by
    // atlasItemDownloaderDidFinish(). The delegate is not told of the end from here.
    _stopped = true;
    for (const auto& itemDownloader : _itemDownloaderArray)
        if (itemDownloader->isStarted())
            itemDownloader->cancel();
}

void MyAtlasDownloader::atlasItemDownloaderDidFinish(MyAtlasItemDownloader& itemDownloader)
{
    const char* const method = "-[MyAtlasDownloader atlasItemDownloaderDidFinish:]";
    if (_stopped)
        return;
    if (itemDownloader.error())
        MyLog(lcAtlasKit, "%s did fail to download %s, error=%s", method, MyUtf8(itemDownloader.item()->code()),
              MyUtf8(MyAtlasErrorDescription(*itemDownloader.error())));
    // Failed items count as done too; otherwise the total would not be reached and the end not
    // reported.
    ++_doneCount;
    // The delegate may destroy this object during the call. The local weak pointer survives that,
    // and it must be tested before _stopped, which is a member and gone with the object.
    const std::weak_ptr<int> alive = _alive;
    _delegate->atlasDownloader(*this, itemDownloader.item());
    if (alive.expired() || _stopped)
        return;

    // An error of any other item is only logged and counted. finish() is called here because after
    // stop() the reports of the remaining items return early and could not lead to it.
    if (&itemDownloader == _itemDownloaderArray.front().get() && itemDownloader.error()) {
        stop();
        finish();
        return;
    }
    if (_nextItemIndex < atlasStructureItemCount())
        startNextItem();
    else if (_doneCount < atlasStructureItemCount())
        MyLog(lcAtlasKit, "%s wait for %d to finish", method, atlasStructureItemCount() - _doneCount);
    if (_doneCount == atlasStructureItemCount())
        finish();
}

void MyAtlasDownloader::finish()
{
    if (_finishReported)
        return;
    // Set before the delegate runs, so that a nested call returns at once.
    _finishReported = true;
    // Last: the delegate may release the downloader.
    _delegate->atlasDownloaderDidFinish(*this);
}
