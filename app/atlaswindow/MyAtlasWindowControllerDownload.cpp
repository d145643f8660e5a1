// The atlas window's download: the first-download, folder and error sheets, the preparation of the folder, the
// progress sheet and the end of a download.
#include "MyAtlasWindowController.h"

#include "AtlasWindowLog.h"
#include "MyAtlasDownloadErrors.h"
#include "MyAtlasFolderErrorSheet.h"
#include "MyAtlasProgressSheet.h"
#include "MyAtlasTableDataSource.h"
#include "MyAtlasWindowSheets.h"
#include "MyAtlasWindowTexts.h"
#include "MyStringFromByteCount.h"
#include "MyUserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace MyAtlasWindowTexts;

// Each step of a download ends by calling the next. The start command asks for a folder or goes
// straight to prepareAndStartDownload, which creates the folder if needed, audits it again and
// checks the free space before startDownload builds the downloader. _atlasDownloader is the shared
// state: while it is set a download is under way, and delegate calls are checked against it.
// Finished or stopped, a download ends in atlasDownloaderDidFinish, which closes the sheet,
// releases the downloader, reports the first item's error and audits again. Failures that another
// folder could cure lead back through beginChooseFolderSheet.
void MyAtlasWindowController::actionStartDownload(QObject*)
{
    // One job at a time: the sheets of a download or a print preparation stand in the way of another.
    if (_atlasDownloader || _atlasPrintPrimer)
        return;
    if (!_auditReport)
        beginFirstDownloadSheet();
    else
        prepareAndStartDownload();
}

void MyAtlasWindowController::beginFirstDownloadSheet()
{
    const QString proposed = proposedAtlasFolder();
    MyAtlasAlert alert;
    alert.messageText = text("atlas-alert-first-download-message");
    alert.informativeText = format("atlas-alert-first-download-information",
                                   {displayName(proposed), displayName(QFileInfo(proposed).path())});
    alert.buttonTitles = {text("button-title-ok"), text("button-title-cancel"), text("button-title-choose-folder")};
    // Index into buttonTitles, so 1 is Cancel. The return codes handled below follow the same
    // order (first for OK, +1 for Cancel, +2 for the folder choice): reordering the titles means
    // changing both.
    alert.cancelButtonIndex = 1;
    // The proposed path is captured by value, so OK sets the very folder that the alert named. The
    // QPointer turns null if the controller is destroyed while the sheet is open.
    MyAtlasWindowSheets::shared().beginAlertSheet(_ui.window, alert, [this, self = QPointer(this), proposed](int code) {
        if (!self)
            return;
        switch (code) {
        case MyAlertFirstButtonReturn:
            // Must come before the preparation, which takes no path and reads the folder back
            // through MyAtlasFolder.
            MySetAtlasFolder(proposed, _ui.window);
            prepareAndStartDownload();
            break;
        case MyAlertFirstButtonReturn + 1:
            break;
        case MyAlertFirstButtonReturn + 2:
            beginChooseFolderSheet(true);
            break;
        default:
            MyLog(lcAtlasWindow, "%s ignored unexpected return code %d",
                  "-[MyAtlasWindowController beginFirstDownloadSheet]", code);
            break;
        }
    });
}

void MyAtlasWindowController::beginChooseFolderSheet(bool startDownload)
{
    MyAtlasWindowSheets::shared().beginChooseFolderSheet(
        _ui.window, [this, self = QPointer(this), startDownload](const QString& path) {
            // An empty path changes nothing: the folder, the report and the PDF shown stay as they
            // were.
            if (!self || path.isEmpty())
                return;
            // Tried now, whatever the publisher's server says later: a folder that cannot be written to is
            // refused here, and the window keeps the folder it had.
            const bool accepted = MyAtlasFolderErrorSheet::acceptChosenFolder(
                _ui.window, path, [this, self, startDownload] {
                    // Choosing again after a refusal keeps startDownload, so a download that was
                    // asked for still follows the second choice.
                    if (self)
                        beginChooseFolderSheet(startDownload);
                });
            if (!accepted)
                return;
            MySetAtlasFolder(path, _ui.window);
            // The report and the PDF shown still come from the former folder, so both are renewed
            // even when no download follows.
            updateAuditReportAndStatusLabel();
            setupPdfView(_outletAtlasTableDataSource->selectedAtlasStructureItem());
            if (startDownload)
                prepareAndStartDownload();
        });
}

void MyAtlasWindowController::beginMissingFolderSheet(const QString& path)
{
    MyAtlasAlert alert;
    alert.messageText = format("atlas-alert-missing-folder-message", {displayName(path)});
    alert.informativeText = text("atlas-alert-missing-folder-information");
    alert.buttonTitles = {text("button-title-ok"), text("button-title-search-folder")};
    alert.cancelButtonIndex = 0; // OK: the folder stays forgotten
    MyAtlasWindowSheets::shared().beginAlertSheet(_ui.window, alert, [this, self = QPointer(this)](int code) {
        // The second button. It passes false because the user is pointing to an existing folder
        // here, not asking for a download.
        if (self && code == MyAlertFirstButtonReturn + 1)
            beginChooseFolderSheet(false);
    });
}

void MyAtlasWindowController::beginFolderErrorSheet(const QString& messageText, const QString& infoText,
                                                    bool showChooseFolderButton)
{
    MyAtlasFolderErrorSheet::begin(_ui.window, messageText, infoText,
                                   showChooseFolderButton ? chooseFolderAndDownload() : std::function<void()>());
}

std::function<void()> MyAtlasWindowController::chooseFolderAndDownload()
{
    return [this, self = QPointer(this)] {
        if (self)
            beginChooseFolderSheet(true);
    };
}

void MyAtlasWindowController::prepareAndStartDownload()
{
    const QString folder = MyAtlasFolder(QString());
    // The first-download sheet comes back here once the user has accepted or chosen a folder, so
    // the two methods alternate only through the user's answers.
    if (folder.isEmpty())
        return beginFirstDownloadSheet();
    if (!QFileInfo::exists(folder)) {
        // One level only: a folder whose parent is gone is the user's to choose again.
        if (!QDir().mkdir(folder)) {
            beginFolderErrorSheet(format("atlas-folder-error-create-message", {displayName(folder)}),
                                  format("atlas-folder-error-create-information", {volumeDisplayName(folder)}),
                                  true);
            return;
        }
    }
    // What is downloaded and the space it may take follow the folder as it is now: charts may have gone from it
    // since it was last audited, with the window open.
    updateAuditReportAndStatusLabel();
    // No write has failed at this point, so a no-permission error is built by hand to open the
    // same sheet as a refused write.
    if (!_auditReport || _auditReport->state() == MyAtlasAuditStateUnreadable) {
        // A folder that cannot be listed is taken as one that cannot be changed.
        MyAtlasFolderErrorSheet::beginUnwritableFolder(
            _ui.window, folder, MyError {MyAtlasFileErrorDomain, MyAtlasFileWriteNoPermissionError, {}, {}},
            chooseFolderAndDownload());
        return;
    }
    // The need is that of a full atlas, even if only a few charts are missing. Comparing first
    // keeps the unsigned subtraction below from wrapping: with 100,000,000 bytes available the
    // sheet asks for 30,000,000 more, while exactly 130,000,000 starts the download.
    const uint64_t available = _auditReport->availableSpace();
    if (available >= kRequiredAvailableSpace)
        return startDownload();
    beginFolderErrorSheet(
        format("atlas-folder-error-free-space-message", {displayName(folder)}),
        format("atlas-folder-error-free-space-information",
               {MyStringFromByteCount(kRequiredAvailableSpace - available), volumeDisplayName(folder)}),
        true);
}

QList<MyAtlasStructureItemPtr> MyAtlasWindowController::selectItemsToDownload() const
{
    QList<MyAtlasStructureItemPtr> items;
    // With a report that is not Ok, only the items that are not Ok themselves are taken. With an
    // Ok report the whole atlas is taken, so asking again when all is up to date downloads
    // everything anew.
    if (_auditReport && _auditReport->state() != MyAtlasAuditStateOk) {
        for (const MyAtlasStructureItemPtr& item : _atlasStructure->itemArray())
            if (_auditReport->stateForAtlasStructureItem(*item) != MyAtlasItemStateOk)
                items.append(item);
    } else {
        items = _atlasStructure->itemArray();
    }
    // The home of the program's own tests comes first: it is the probe of the whole download.
    if (const MyAtlasStructureItemPtr probe = _atlasStructure->itemWithCode(kDefaultHomeAirportCode)) {
        // With the probe P, the list A, B, P, C becomes P, B, A, C. A probe that is absent because
        // its chart is already Ok is added in front, making the list one longer.
        const qsizetype index = items.indexOf(probe);
        if (index > 0)
            items.swapItemsAt(0, index);
        else if (index < 0)
            items.prepend(probe);
    }
    return items;
}

void MyAtlasWindowController::startDownload()
{
    const QList<MyAtlasStructureItemPtr> items = selectItemsToDownload();
    // The cast is made here because the delegate base is private: make_unique could not convert
    // the pointer itself.
    _atlasDownloader = std::make_unique<MyAtlasDownloader>(static_cast<MyAtlasDownloaderDelegate*>(this), MyAtlasFolder(QString()), _transport);
    _atlasDownloader->addAtlasStructureItemFromArray(items);
    _ui.downloadProgressIndicator->setRange(0, int(items.size()));
    updateDownloadProgress();
    // Opened before start(), so that even a finish reported at once finds the sheet to close. The
    // items are added earlier still, as the progress label reads their count from the downloader.
    _ui.downloadWindow->open();
    _atlasDownloader->start();
}

void MyAtlasWindowController::updateDownloadProgress()
{
    // Needs a live downloader: startDownload calls this after making it, the delegate method after
    // checking its identity.
    const int done = _atlasDownloader->doneCount();
    const int count = _atlasDownloader->atlasStructureItemCount();
    _ui.downloadProgressIndicator->setValue(done);
    _ui.downloadProgressLabel->setText(
        format("atlas-download-progress-label", {QLocale().toString(done), QLocale().toString(count)}));
}

void MyAtlasWindowController::atlasDownloader(MyAtlasDownloader& downloader, const MyAtlasStructureItemPtr&)
{
    if (&downloader == _atlasDownloader.get())
        updateDownloadProgress();
}

void MyAtlasWindowController::actionStopDownload(QObject*)
{
    if (!_atlasDownloader)
        return;
    _atlasDownloader->stop();
    // A stopped download takes the same end as a completed one, so the charts already received are
    // audited and shown.
    atlasDownloaderDidFinish(*_atlasDownloader);
}

void MyAtlasWindowController::atlasDownloaderDidFinish(MyAtlasDownloader& downloader)
{
    // Also turns away a repeated finish, since the pointer is null after the first.
    if (&downloader != _atlasDownloader.get())
        return;
    _ui.downloadWindow->endSheet();
    // Copied out before the downloader is released. Only the first item is asked, the probe that
    // selectItemsToDownload put in front; failures of other items show only through the audit.
    std::optional<MyError> probeError;
    if (!downloader.itemDownloaderArray().empty())
        probeError = downloader.itemDownloaderArray().front()->error();
    // The downloader allows its delegate to release it from within this call.
    _atlasDownloader.reset();
    if (probeError)
        beginDownloadErrorSheet(*probeError);
    // The first audit takes in the new charts, so that the removal works from the folder's present
    // content; the second brings the report and status line up to date after the removal.
    updateAuditReportAndStatusLabel();
    if (_auditReport)
        _auditReport->removeObsoleteCyclesFromFolder();
    updateAuditReportAndStatusLabel();
    setupPdfView(_outletAtlasTableDataSource->selectedAtlasStructureItem());
}

void MyAtlasWindowController::beginDownloadErrorSheet(const MyError& error)
{
    const QString folder = MyAtlasFolder(QString());
    // No permission or a read-only volume: said as when such a folder is chosen.
    if (MyAtlasFolderErrorSheet::beginUnwritableFolder(_ui.window, folder, error, chooseFolderAndDownload()))
        return;
    const QString message = text("atlas-download-error-message");
    if (error.domain == MyAtlasFileErrorDomain && error.code == MyAtlasFileWriteOutOfSpaceError) {
        // Another folder may be on a volume with more room, so the choice is offered. The network
        // errors below pass false, as changing the folder would not help.
        beginFolderErrorSheet(message,
                              format("atlas-download-error-information-out-of-space", {volumeDisplayName(folder)}),
                              true);
    } else if (error.domain == MyAtlasURLErrorDomain && error.code == MyAtlasURLErrorNotConnectedToInternet) {
        beginFolderErrorSheet(message, text("atlas-download-error-information-no-internet"), false);
    } else if (error.domain == MyAtlasURLErrorDomain
               && (error.code == MyAtlasURLErrorTimedOut || error.code == MyAtlasURLErrorCannotFindHost
                   || error.code == MyAtlasURLErrorCannotConnectToHost)) {
        beginFolderErrorSheet(message, text("atlas-download-error-information-unreachable"), false);
    } else if (error.domain == MyAtlasURLErrorDomain
               && (error.code == MyAtlasURLErrorResourceUnavailable || error.code == MyAtlasURLErrorFileDoesNotExist)) {
        beginFolderErrorSheet(message, text("atlas-download-error-information-not-found"), false);
    } else {
        // The sheet's text is general here, so the details of the error go to the log.
        MyLog(lcAtlasWindow, "%s error = %s", "-[MyAtlasWindowController beginDownloadErrorSheet:]",
              MyUtf8(MyAtlasErrorDescription(error)));
        beginFolderErrorSheet(message, text("atlas-download-error-information-other"), false);
    }
}

