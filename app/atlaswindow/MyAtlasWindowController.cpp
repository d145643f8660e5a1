#include "MyAtlasWindowController.h"

#include "AtlasWindowLog.h"
#include "MyAiracCalendar.h"
#include "MyAirportDatabase.h"
#include "MyAtlasChartItem.h"
#include "MyAtlasDownloadErrors.h"
#include "MyAtlasFileSystem.h"
#include "MyAtlasPrintPanel.h"
#include "MyAtlasPrintView.h"
#include "MyAtlasSettings.h"
#include "MyAtlasSplitViewDelegate.h"
#include "MyAtlasTableDataSource.h"
#include "MyAtlasThumbnailView.h"
#include "MyAtlasWindowSheets.h"
#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyFileManagerAdditions.h"
#include "MyFilterPopUpController.h"
#include "MyGeodesy.h"
#include "MyLocalizedString.h"
#include "MyNumberFormat.h"
#include "MyPrecondition.h"
#include "MyRoute.h"
#include "MyStringFromByteCount.h"
#include "MyUserDefaults.h"
#include "MyWorkspace.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QToolBar>
#include <cmath>

namespace {

const QString kDefaultHomeAirportCode = QStringLiteral("LFLG");
constexpr double kZoomStep = M_SQRT2;
constexpr double kMinimumZoomFactor = 0.1;
constexpr double kMaximumZoomFactor = 10.0;

QString text(const char* key)
{
    return MyLocalizedString(QString::fromLatin1(key));
}

QString format(const char* key, const QStringList& arguments)
{
    return MyFormatWithObjects(text(key), arguments);
}

// The name the desktop shows for a file or folder: its last path component.
QString displayName(const QString& path)
{
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    return name.isEmpty() ? QDir::cleanPath(path) : name;
}

QString volumeDisplayName(const QString& path)
{
    // The volume of the nearest existing folder: the atlas folder itself may not exist yet.
    QString existing = QDir::cleanPath(path);
    while (!existing.isEmpty() && !QFileInfo::exists(existing) && existing != QStringLiteral("/"))
        existing = QFileInfo(existing).path();
    return MyFileManagerAdditions::volumeDisplaNameAtPath(existing);
}

} // namespace

MyAtlasWindowController::MyAtlasWindowController(std::shared_ptr<MyAtlasStructure> atlasStructure, QObject* parent)
    : MySharedWindowController(parent)
    , _atlasStructure(std::move(atlasStructure))
    , _fileSystem(MyAtlasLocalFileSystem::shared())
{
    MY_PRECONDITION(_atlasStructure != nullptr);
    _atlasFilter.setAtlasStructure(_atlasStructure);
}

MyAtlasWindowController::~MyAtlasWindowController()
{
    // The running jobs must not call back into a controller that is gone.
    if (_atlasPrintPrimer && _atlasPrintPrimer->isPriming())
        _atlasPrintPrimer->cancelPriming();
    if (_atlasDownloader)
        _atlasDownloader->stop();
    MyCommandRouter::removeResponder(this);
    delete _pdfDocument;
}

QString MyAtlasWindowController::proposedAtlasFolder() const
{
    QString documents = _documentsFolder;
    if (documents.isEmpty())
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(QStringLiteral("Atlas VAC"));
}

// MARK: window

void MyAtlasWindowController::showWindow()
{
    if (!isWindowLoaded()) {
        _ui.setupUi();
        setWindow(_ui.window);
        windowDidLoad();
    }
    _ui.window->show();
    _ui.window->raise();
    _ui.window->activateWindow();
}

void MyAtlasWindowController::windowDidLoad()
{
    _outletAtlasTableDataSource = new MyAtlasTableDataSource(this);
    _outletAtlasTableDataSource->setTableView(_ui.tableView);
    _ui.tableView->setColumnWidth(MyAtlasTableDataSource::StateColumn, 24);
    _ui.tableView->setColumnWidth(MyAtlasTableDataSource::CodeColumn, 56);
    _outletFilterPopUpController = new MyFilterPopUpController(this);
    _outletFilterPopUpController->setPopUpButton(_ui.filterPopUpButton);
    _splitViewDelegate = new MyAtlasSplitViewDelegate(this);
    _splitViewDelegate->awakeFromNib(_ui.splitView, MyAtlasWindow::kTableWidth, MyAtlasWindow::kThumbnailWidth);

    connect(_outletAtlasTableDataSource, &MyAtlasTableDataSource::selectionDidChange, this,
            &MyAtlasWindowController::tableViewSelectionDidChange);
    connect(_outletFilterPopUpController, &MyFilterPopUpController::action, this,
            [this] { actionChangeFilter(_outletFilterPopUpController->popUpButton()); });
    for (QAction* item : std::as_const(_ui.toolbarItems)) {
        const QByteArray command = MyAtlasWindow::commandOfItem(item);
        connect(item, &QAction::triggered, this,
                [this, command, item] { QMetaObject::invokeMethod(this, command.constData(), Q_ARG(QObject*, item)); });
    }
    connect(_ui.downloadButton, &QPushButton::clicked, this, [this] { actionStartDownload(_ui.downloadButton); });
    connect(_ui.stopDownloadButton, &QPushButton::clicked, this, [this] { actionStopDownload(_ui.stopDownloadButton); });
    connect(_ui.cancelPrintButton, &QPushButton::clicked, this, [this] { actionCancelPrint(_ui.cancelPrintButton); });
    connect(_ui.pdfView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
        _ui.thumbnailView->setCurrentPage(page);
        updateToolbarItems();
    });
    connect(_ui.pdfView, &QPdfView::zoomFactorChanged, this, &MyAtlasWindowController::updateToolbarItems);
    connect(_ui.pdfView, &QPdfView::zoomModeChanged, this, &MyAtlasWindowController::updateToolbarItems);
    connect(_ui.thumbnailView, &MyAtlasThumbnailView::pageActivated, this, &MyAtlasWindowController::goToPdfPage);
    MyCommandRouter::insertResponder(this, _ui.window);

    // 1. The thumbnails share the table's background; the status line starts empty.
    QPalette palette = _ui.thumbnailView->palette();
    palette.setColor(QPalette::Base, _ui.tableView->palette().color(QPalette::Base));
    _ui.thumbnailView->setPalette(palette);
    _ui.statusLabel->clear();
    // 2. to 5.
    updateHomeAirportToolbarItem();
    connect(&MyUserDefaults::shared(), &MyUserDefaults::homeAirportDidChange, this,
            &MyAtlasWindowController::homeAirportDidChange);
    _atlasStructure->setAirportDatabase(_airportDatabase ? _airportDatabase.data()
                                                         : MyAirportDatabase::sharedAirportDB());
    updateAtlasFilterHome();
    // 6.
    updateWindowAfterDocumentChange();
    updateToolbarItems();
    // 7.
    QTimer::singleShot(0, this, &MyAtlasWindowController::windowDidLoadAndOpen);
}

void MyAtlasWindowController::windowDidLoadAndOpen()
{
    const QString folder = MyAtlasFolder(QString());
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        MySetAtlasFolder(QString(), _ui.window);
        beginMissingFolderSheet(folder);
    }
    updateAuditReportAndStatusLabel();
    connect(&MyUserDefaults::shared(), &MyUserDefaults::atlasFolderDidChange, this,
            &MyAtlasWindowController::atlasFolderDidChange, Qt::UniqueConnection);
    selectLastFilterAndItem();
}

void MyAtlasWindowController::selectLastFilterAndItem()
{
    const int filter = MyLastSelectedAtlasFilter(2);
    updateFilter(filter, nullptr);
    _outletFilterPopUpController->selectItem(filter, nullptr);
    updateFilter();

    const QString code = MyLastSelectedAtlasItem(MyHomeAirportCode(kDefaultHomeAirportCode));
    MyAtlasStructureItemPtr item = _atlasStructure->itemWithCode(code);
    if (!item)
        item = _atlasStructure->itemWithCode(kDefaultHomeAirportCode);
    if (_outletAtlasTableDataSource->atlasItemArray().isEmpty())
        return;
    _outletAtlasTableDataSource->selectRow(std::max(0, _outletAtlasTableDataSource->indexOfAtlasStructureItem(item)));
}

void MyAtlasWindowController::updateHomeAirportToolbarItem()
{
    const QString code = MyHomeAirportCode(kDefaultHomeAirportCode);
    _ui.homeAirportToolbarItem->setText(code);
    _ui.homeAirportToolbarItem->setIconText(code);
}

void MyAtlasWindowController::updateAtlasFilterHome()
{
    MyAirportDatabase* airports = _atlasStructure->airportDatabase();
    if (!airports)
        return;
    MyAirportRecordPtr home = airports->findAirportWithICAOCode(MyHomeAirportCode(kDefaultHomeAirportCode));
    if (!home)
        home = airports->findAirportWithICAOCode(kDefaultHomeAirportCode);
    if (!home)
        return;
    _atlasFilter.setHomeLatitude(home->latitude());
    _atlasFilter.setHomeLongitude(home->longitude());
}

void MyAtlasWindowController::updateWindowAfterDocumentChange()
{
    _outletFilterPopUpController->setDocument(mainDocument());
    _ui.window->setWindowTitle(mainDocument() ? format("atlas-window-title2", {mainDocument()->displayName()})
                                              : text("atlas-window-title1"));
}

void MyAtlasWindowController::setMainDocument(MyDocument* document)
{
    if (mainDocument() == document)
        return;
    disconnect(_editJobConnection);
    MySharedWindowController::setMainDocument(document);
    if (document)
        _editJobConnection = connect(document, &MyDocument::editJobDidRun, this,
                                     &MyAtlasWindowController::editJobDidRunNotification);
    if (isWindowLoaded()) {
        updateWindowAfterDocumentChange();
        updateFilter();
    }
}

// MARK: filters and table

void MyAtlasWindowController::updateFilter()
{
    updateFilter(_outletFilterPopUpController->selectedItem(), _outletFilterPopUpController->selectedRoute());
}

void MyAtlasWindowController::updateFilter(int filter, const std::shared_ptr<MyRoute>& route)
{
    switch (filter) {
    case 2:
        _atlasFilter.setType(MyAtlasFilterTypeAllCharts);
        _atlasFilter.setExcludeRegulatoryItems(true);
        break;
    case 3:
    case 4:
        _atlasFilter.setType(MyAtlasFilterTypeAroundHome);
        _atlasFilter.setRadius(filter == 3 ? 60 : 120);
        _atlasFilter.setExcludeRegulatoryItems(true);
        break;
    case 5:
        _atlasFilter.setType(MyAtlasFilterTypeAroundRoute);
        _atlasFilter.setRoute(route);
        _atlasFilter.setRadius(20);
        break;
    default:
        _atlasFilter.setType(MyAtlasFilterTypeRegulatory);
        _atlasFilter.setExcludeRegulatoryItems(false);
        break;
    }
    _outletAtlasTableDataSource->populateWithItemArray(_atlasFilter.itemArray());
    updateToolbarItems();
}

void MyAtlasWindowController::actionChangeFilter(QObject*)
{
    updateFilter();
    const int filter = _outletFilterPopUpController->selectedItem();
    MySetLastSelectedAtlasFilter(filter == 5 ? 2 : filter);
}

void MyAtlasWindowController::tableViewSelectionDidChange()
{
    setupPdfView(_outletAtlasTableDataSource->selectedAtlasStructureItem());
    updateToolbarItems();
}

void MyAtlasWindowController::selectItemWithCode(const QString& code)
{
    if (!isWindowLoaded())
        showWindow();
    const MyAtlasStructureItemPtr item = _atlasStructure->itemWithCode(code);
    int row = _outletAtlasTableDataSource->indexOfAtlasStructureItem(item);
    if (item && row < 0) {
        _outletFilterPopUpController->selectItem(2, nullptr);
        updateFilter();
        row = _outletAtlasTableDataSource->indexOfAtlasStructureItem(item);
    }
    if (!item || row < 0) {
        MyLog(lcAtlasWindow, "%s did not found index of %s", "-[MyAtlasWindowController selectItemWithCode:]",
              MyUtf8(code));
        return;
    }
    _outletAtlasTableDataSource->selectRow(row);
}

void MyAtlasWindowController::actionGotoHomeAirport(QObject*)
{
    const QString homeCode = MyHomeAirportCode(kDefaultHomeAirportCode);
    MyAtlasStructureItemPtr item = _atlasStructure->itemWithCode(homeCode);
    if (!item)
        item = _atlasStructure->itemWithCode(kDefaultHomeAirportCode);
    int row = _outletAtlasTableDataSource->indexOfAtlasStructureItem(item);
    if (row < 0) {
        _outletFilterPopUpController->selectItem(2, nullptr);
        updateFilter();
        row = _outletAtlasTableDataSource->indexOfAtlasStructureItem(item);
    }
    if (row < 0) {
        MyLog(lcAtlasWindow, "%s ignored invalid home airport code %s",
              "-[MyAtlasWindowController actionGotoHomeAirport:]", MyUtf8(homeCode));
        return;
    }
    _outletAtlasTableDataSource->selectRow(row);
}

// MARK: notifications

void MyAtlasWindowController::homeAirportDidChange()
{
    updateHomeAirportToolbarItem();
    updateAtlasFilterHome();
    _outletAtlasTableDataSource->populateWithItemArray(_atlasFilter.itemArray());
}

void MyAtlasWindowController::atlasFolderDidChange(QObject* sender)
{
    if (sender == _ui.window)
        return;
    if (_atlasDownloader && !_atlasDownloader->isFinished())
        actionStopDownload(nullptr);
    updateAuditReportAndStatusLabel();
    setupPdfView(_outletAtlasTableDataSource->selectedAtlasStructureItem());
}

void MyAtlasWindowController::editJobDidRunNotification()
{
    // Falling back to all charts when the route is gone sends the pop-up's action, which applies the filter.
    _outletFilterPopUpController->reloadDocument();
}

// MARK: audit and status line

void MyAtlasWindowController::updateAuditReportAndStatusLabel()
{
    const QString folder = MyAtlasFolder(QString());
    _auditReport = folder.isEmpty() ? nullptr : std::make_shared<MyAtlasAuditReport>(folder, _atlasStructure, _fileSystem);
    _outletAtlasTableDataSource->setAtlasAudit(_auditReport);
    updateStatusLabel();
    updateToolbarItems();
}

QString MyAtlasWindowController::formatDate(const QDateTime& date) const
{
    // Cycles take effect at midnight UTC: the day is the UTC one wherever the user is.
    return date.isValid() ? QLocale().toString(date.toUTC().date(), QStringLiteral("d MMM yyyy")) : QString();
}

void MyAtlasWindowController::updateStatusLabel()
{
    QString label;
    bool buttonShown = true;
    QColor color = Qt::black;
    MyAtlasAuditState state = _auditReport ? _auditReport->state() : MyAtlasAuditStateEmpty;
    if (state < MyAtlasAuditStateOk || state > MyAtlasAuditStateUnreadable) {
        MyLog(lcAtlasWindow, "%s ignored unexpected state %d", "-[MyAtlasWindowController updateStatusLabel]",
              int(state));
        state = MyAtlasAuditStateOk;
    }
    switch (state) {
    case MyAtlasAuditStateOk: {
        const MyAiracCalendar& calendar = MyAiracCalendar::sharedInstance();
        const int next = calendar.currentCycleIndex() + 1;
        const QDateTime nextDate = next > 0 && next < calendar.effectiveDateArray().size()
                                       ? calendar.effectiveDateFromCycleIndex(next)
                                       : QDateTime();
        label = format("atlas-state-label-ok", {formatDate(nextDate)});
        color = QColor(64, 64, 64);
        buttonShown = false;
        break;
    }
    case MyAtlasAuditStateExpired:
        label = format("atlas-state-label-expired", {formatDate(_auditReport->expiryDate())});
        break;
    case MyAtlasAuditStateIncomplete:
        label = text("atlas-state-label-incomplete");
        break;
    case MyAtlasAuditStateUnreadable:
        // Nothing is known of the stored charts: never offered as an empty atlas.
        label = format("atlas-state-label-unreadable", {displayName(_auditReport->folderPath())});
        break;
    default:
        label = text("atlas-state-label-empty");
        break;
    }
    _ui.statusLabel->setText(label);
    QPalette palette = _ui.statusLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    _ui.statusLabel->setPalette(palette);
    _ui.downloadButton->setVisible(buttonShown);
    _ui.cautionImageView->setVisible(buttonShown);
}

// MARK: download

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
    MyAtlasWindowSheets::shared().beginAlertSheet(_ui.window, alert, [this, self = QPointer(this), proposed](int code) {
        if (!self)
            return;
        switch (code) {
        case MyAlertFirstButtonReturn:
            MySetAtlasFolder(proposed, _ui.window);
            if (QFileInfo(proposed).isDir())
                updateAuditReportAndStatusLabel();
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
            if (!self || path.isEmpty())
                return;
            MySetAtlasFolder(path, _ui.window);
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
    MyAtlasWindowSheets::shared().beginAlertSheet(_ui.window, alert, [this, self = QPointer(this)](int code) {
        if (self && code == MyAlertFirstButtonReturn + 1)
            beginChooseFolderSheet(false);
    });
}

void MyAtlasWindowController::beginFolderErrorSheet(const QString& messageText, const QString& infoText,
                                                    bool showChooseFolderButton)
{
    MyAtlasAlert alert;
    alert.messageText = messageText;
    alert.informativeText = infoText;
    alert.buttonTitles = {text("button-title-cancel")};
    if (showChooseFolderButton)
        alert.buttonTitles.append(text("button-title-choose-folder"));
    MyAtlasWindowSheets::shared().beginAlertSheet(_ui.window, alert, [this, self = QPointer(this)](int code) {
        if (self && code == MyAlertFirstButtonReturn + 1)
            beginChooseFolderSheet(true);
    });
}

void MyAtlasWindowController::prepareAndStartDownload()
{
    const QString folder = MyAtlasFolder(QString());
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
        updateAuditReportAndStatusLabel();
    }
    if (!_auditReport || _auditReport->state() == MyAtlasAuditStateUnreadable) {
        beginFolderErrorSheet(format("atlas-folder-error-permission-message", {displayName(folder)}),
                              format("atlas-folder-error-permission-information", {displayName(folder)}), true);
        return;
    }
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
    if (_auditReport && _auditReport->state() != MyAtlasAuditStateOk) {
        for (const MyAtlasStructureItemPtr& item : _atlasStructure->itemArray())
            if (_auditReport->stateForAtlasStructureItem(*item) != MyAtlasItemStateOk)
                items.append(item);
    } else {
        items = _atlasStructure->itemArray();
    }
    // The home of the program's own tests comes first: it is the probe of the whole download.
    if (const MyAtlasStructureItemPtr probe = _atlasStructure->itemWithCode(kDefaultHomeAirportCode)) {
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
    _atlasDownloader = std::make_unique<MyAtlasDownloader>(static_cast<MyAtlasDownloaderDelegate*>(this), MyAtlasFolder(QString()), _transport);
    _atlasDownloader->addAtlasStructureItemFromArray(items);
    _ui.downloadProgressIndicator->setRange(0, int(items.size()));
    updateDownloadProgress();
    _ui.downloadWindow->open();
    _atlasDownloader->start();
}

void MyAtlasWindowController::updateDownloadProgress()
{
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
    atlasDownloaderDidFinish(*_atlasDownloader);
}

void MyAtlasWindowController::atlasDownloaderDidFinish(MyAtlasDownloader& downloader)
{
    if (&downloader != _atlasDownloader.get())
        return;
    _ui.downloadWindow->close();
    std::optional<MyError> probeError;
    if (!downloader.itemDownloaderArray().empty())
        probeError = downloader.itemDownloaderArray().front()->error();
    // The downloader allows its delegate to release it from within this call.
    _atlasDownloader.reset();
    if (probeError)
        beginDownloadErrorSheet(*probeError);
    updateAuditReportAndStatusLabel();
    if (_auditReport)
        _auditReport->removeObsoleteCyclesFromFolder();
    updateAuditReportAndStatusLabel();
    setupPdfView(_outletAtlasTableDataSource->selectedAtlasStructureItem());
}

void MyAtlasWindowController::beginDownloadErrorSheet(const MyError& error)
{
    const QString folder = MyAtlasFolder(QString());
    const QString message = text("atlas-download-error-message");
    if (error.domain == MyAtlasFileErrorDomain && error.code == MyAtlasFileWriteNoPermissionError) {
        beginFolderErrorSheet(format("atlas-folder-error-permission-message", {displayName(folder)}),
                              format("atlas-folder-error-permission-information", {displayName(folder)}), true);
    } else if (error.domain == MyAtlasFileErrorDomain && error.code == MyAtlasFileWriteOutOfSpaceError) {
        beginFolderErrorSheet(message,
                              format("atlas-download-error-information-out-of-space", {volumeDisplayName(folder)}),
                              true);
    } else if (error.domain == MyAtlasURLErrorDomain && error.code == MyAtlasURLErrorNotConnectedToInternet) {
        beginFolderErrorSheet(message, text("atlas-download-error-information-no-internet"), false);
    } else if (error.domain == MyAtlasURLErrorDomain
               && (error.code == MyAtlasURLErrorTimedOut || error.code == MyAtlasURLErrorCannotFindHost
                   || error.code == MyAtlasURLErrorCannotConnectToHost)) {
        beginFolderErrorSheet(message, text("atlas-download-error-information-unreachable"), false);
    } else if (error.domain == MyAtlasURLErrorDomain && (error.code == -1008 || error.code == -1100)) {
        beginFolderErrorSheet(message, text("atlas-download-error-information-not-found"), false);
    } else {
        MyLog(lcAtlasWindow, "%s error = %s", "-[MyAtlasWindowController beginDownloadErrorSheet:]",
              MyUtf8(MyAtlasErrorDescription(error)));
        beginFolderErrorSheet(message, text("atlas-download-error-information-other"), false);
    }
}

// MARK: printing

QList<MyAtlasStructureItemPtr> MyAtlasWindowController::collectPrintableItems() const
{
    QList<MyAtlasStructureItemPtr> items;
    if (!_auditReport || !_outletAtlasTableDataSource)
        return items;
    QList<MyAtlasStructureItemPtr> chosen = _outletAtlasTableDataSource->selectedAtlasStructureItemArray();
    if (chosen.isEmpty())
        chosen = _atlasStructure->itemArray();
    for (const MyAtlasStructureItemPtr& item : std::as_const(chosen))
        if (!_auditReport->latestPathForAtlasStructureItem(*item).isNull())
            items.append(item);
    return items;
}

void MyAtlasWindowController::actionPrintDocument(QObject*)
{
    const QList<MyAtlasStructureItemPtr> items = collectPrintableItems();
    if (items.isEmpty() || _atlasPrintPrimer || _atlasDownloader)
        return;
    _primingTimer = std::make_unique<QTimer>();
    _primingTimer->setSingleShot(true);
    _primingTimer->setInterval(500);
    connect(_primingTimer.get(), &QTimer::timeout, this, &MyAtlasWindowController::beginPrintPrimerProgressSheet);
    _primingTimer->start();
    _atlasPrintPrimer = MyAtlasPrintPrimer::create(_auditReport);
    _atlasPrintPrimer->addAtlasItemArray(items);
    _atlasPrintPrimer->requestPrimingWithDelegate(this);
}

void MyAtlasWindowController::beginPrintPrimerProgressSheet()
{
    if (!_atlasPrintPrimer)
        return;
    _ui.printPrimingProgressIndicator->setRange(0, int(_atlasPrintPrimer->atlasItemArray().size()));
    updatePrintPrimerProgress(*_atlasPrintPrimer);
    _ui.printPrimingWindow->open();
}

void MyAtlasWindowController::updatePrintPrimerProgress(MyAtlasPrintPrimer& primer)
{
    const int done = primer.isPriming() ? primer.doneCount() : int(primer.atlasItemArray().size());
    const int count = int(primer.atlasItemArray().size());
    _ui.printPrimingProgressIndicator->setValue(done);
    _ui.printPrimingProgressLabel->setText(
        format("atlas-print-primer-progress-label", {QLocale().toString(done), QLocale().toString(count)}));
}

void MyAtlasWindowController::organizerDidBegin(MyAtlasPrintPrimer&)
{
}

void MyAtlasWindowController::organizerDidProgress(MyAtlasPrintPrimer& primer)
{
    if (&primer == _atlasPrintPrimer.get())
        updatePrintPrimerProgress(primer);
}

void MyAtlasWindowController::organizerDidComplete(MyAtlasPrintPrimer& primer)
{
    if (&primer != _atlasPrintPrimer.get())
        return;
    _primingTimer.reset();
    _ui.printPrimingWindow->close();
    // The primer stays with the print view until printing is over.
    const std::shared_ptr<MyAtlasPrintPrimer> printed = std::move(_atlasPrintPrimer);
    MyAtlasPrintView view(printed);
    MyAtlasPrintPanel::shared().runPrintOperation(_ui.window, view);
}

void MyAtlasWindowController::actionCancelPrint(QObject*)
{
    _ui.printPrimingWindow->close();
    if (_atlasPrintPrimer && _atlasPrintPrimer->isPriming())
        _atlasPrintPrimer->cancelPriming();
    _atlasPrintPrimer.reset();
    _primingTimer.reset();
}

// MARK: PDF view

void MyAtlasWindowController::setupPdfView(const MyAtlasStructureItemPtr& item)
{
    const QString path = item && _auditReport ? _auditReport->latestPathForAtlasStructureItem(*item) : QString();
    if (path != _pdfDocumentPath || path.isEmpty()) {
        QPdfDocument* document = nullptr;
        if (!path.isEmpty()) {
            document = new QPdfDocument(this);
            if (document->load(path) != QPdfDocument::Error::None) {
                MyLog(lcAtlasWindow, "%s failed to open %s", "-[MyAtlasWindowController setupPdfView:]", MyUtf8(path));
                delete document;
                document = nullptr;
            }
        }
        if (document || _pdfDocument) {
            _ui.pdfView->setDocument(document);
            _ui.thumbnailView->setDocument(document);
            delete _pdfDocument;
            _pdfDocument = document;
            _pdfDocumentPath = document ? path : QString();
            if (document && item->ignoreFirstPage() && document->pageCount() > 1)
                goToPdfPage(1);
            else if (document)
                goToPdfPage(0);
        }
    }
    MySetLastSelectedAtlasItem(item ? item->code() : QString());
    updateToolbarItems();
}

int MyAtlasWindowController::currentPdfPage() const
{
    return _ui.pdfView->pageNavigator()->currentPage();
}

void MyAtlasWindowController::goToPdfPage(int page)
{
    if (!_pdfDocument || page < 0 || page >= _pdfDocument->pageCount())
        return;
    _ui.pdfView->pageNavigator()->jump(page, QPointF(), _ui.pdfView->pageNavigator()->currentZoom());
    _ui.thumbnailView->setCurrentPage(page);
}

void MyAtlasWindowController::actionNext(QObject*)
{
    if (_pdfDocument && currentPdfPage() + 1 < _pdfDocument->pageCount())
        return goToPdfPage(currentPdfPage() + 1);
    const int count = int(_outletAtlasTableDataSource->atlasItemArray().size());
    if (count == 0)
        return;
    const int row = _outletAtlasTableDataSource->indexOfAtlasStructureItem(
        _outletAtlasTableDataSource->selectedAtlasStructureItem());
    _outletAtlasTableDataSource->selectRow((row + 1) % count);
}

void MyAtlasWindowController::actionPrevious(QObject*)
{
    const MyAtlasStructureItemPtr item = _outletAtlasTableDataSource->selectedAtlasStructureItem();
    const int firstShownPage = item && item->ignoreFirstPage() ? 1 : 0;
    if (_pdfDocument && currentPdfPage() > firstShownPage)
        return goToPdfPage(currentPdfPage() - 1);
    const int count = int(_outletAtlasTableDataSource->atlasItemArray().size());
    if (count == 0)
        return;
    const int row = _outletAtlasTableDataSource->indexOfAtlasStructureItem(item);
    _outletAtlasTableDataSource->selectRow(row <= 0 ? count - 1 : row - 1);
    if (_pdfDocument)
        goToPdfPage(_pdfDocument->pageCount() - 1);
}

double MyAtlasWindowController::effectiveZoomFactor() const
{
    if (_ui.pdfView->zoomMode() == QPdfView::ZoomMode::Custom || !_pdfDocument)
        return _ui.pdfView->zoomFactor();
    // Fitted: the scale at which the page shown fills the view.
    const QSizeF page = _pdfDocument->pagePointSize(std::max(0, currentPdfPage()));
    const QSizeF view = _ui.pdfView->viewport()->size();
    if (page.isEmpty() || view.isEmpty())
        return 1.0;
    // The view draws points at the screen's logical resolution.
    const double pixelsPerPoint = _ui.pdfView->logicalDpiY() / 72.0;
    return std::min(view.width() / page.width(), view.height() / page.height()) / pixelsPerPoint;
}

void MyAtlasWindowController::setZoomFactor(double factor)
{
    _ui.pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    _ui.pdfView->setZoomFactor(std::clamp(factor, kMinimumZoomFactor, kMaximumZoomFactor));
}

void MyAtlasWindowController::actionZoomIn(QObject*)
{
    setZoomFactor(effectiveZoomFactor() * kZoomStep);
}

void MyAtlasWindowController::actionZoomOut(QObject*)
{
    setZoomFactor(effectiveZoomFactor() / kZoomStep);
}

void MyAtlasWindowController::actionZoomToFit(QObject*)
{
    _ui.pdfView->setZoomMode(QPdfView::ZoomMode::FitInView);
}

void MyAtlasWindowController::actionZoomToActualSize(QObject*)
{
    setZoomFactor(1.0);
}

// MARK: web

void MyAtlasWindowController::actionGotoSIA(QObject*)
{
    if (!MyWorkspace::shared().openURL(QUrl(MyAtlasSettings::fromUserDefaults().civilEndpoint)))
        MyBeep();
}

void MyAtlasWindowController::actionGoogleMap(QObject*)
{
    auto chart = std::dynamic_pointer_cast<const MyAtlasChartItem>(
        _outletAtlasTableDataSource->selectedAtlasStructureItem());
    if (!chart)
        return MyBeep();
    const MyAirportRecord& airport = *chart->airportRecord();
    QString link = MyGoogleMapsURLPattern();
    const QString numbers[] = {MyCFormatQ("%F", airport.latitude() * MyRadiansToDegrees),
                               MyCFormatQ("%F", airport.longitude() * MyRadiansToDegrees)};
    for (const QString& number : numbers)
        link.replace(link.indexOf(QStringLiteral("%F")), 2, number);
    link.replace(QStringLiteral("%@"), QString::fromLatin1(QUrl::toPercentEncoding(airport.icaoCode())));
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || !MyWorkspace::shared().openURL(url))
        MyBeep();
}

void MyAtlasWindowController::actionToggleToolbarShown(QObject*)
{
    _ui.toolbar->setVisible(!_ui.toolbar->isVisible());
}

// MARK: validation

bool MyAtlasWindowController::validateAction(const QByteArray& action)
{
    const bool itemSelected = _outletAtlasTableDataSource && _outletAtlasTableDataSource->selectedAtlasStructureItem();
    if (action == "actionZoomToActualSize")
        return itemSelected && (_ui.pdfView->zoomMode() != QPdfView::ZoomMode::Custom
                                || _ui.pdfView->zoomFactor() != 1.0);
    if (action == "actionZoomToFit")
        return itemSelected && _ui.pdfView->zoomMode() != QPdfView::ZoomMode::FitInView;
    if (action == "actionZoomIn")
        return itemSelected && effectiveZoomFactor() < kMaximumZoomFactor;
    if (action == "actionZoomOut")
        return itemSelected && effectiveZoomFactor() > kMinimumZoomFactor;
    if (action == "actionNext" || action == "actionPrevious")
        return itemSelected;
    if (action == "actionGoogleMap")
        return itemSelected
               && std::dynamic_pointer_cast<const MyAtlasChartItem>(
                   _outletAtlasTableDataSource->selectedAtlasStructureItem());
    if (action == "actionPrintDocument")
        return !collectPrintableItems().isEmpty();
    if (action == "actionChangeFilter" || action == "actionStartDownload" || action == "actionToggleToolbarShown"
        || action == "actionGotoSIA" || action == "actionGotoHomeAirport")
        return true;
    MyLog(lcAtlasWindow, "%s unexpected action %s", "-[MyAtlasWindowController validateAction:]", action.constData());
    return true;
}

bool MyAtlasWindowController::validateMenuItem(QAction* item)
{
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    if (command == "actionToggleToolbarShown")
        item->setText(text(_ui.toolbar && _ui.toolbar->isVisible() ? "menu-item-title-hide-toolbar"
                                                                   : "menu-item-title-show-toolbar"));
    return validateAction(command);
}

bool MyAtlasWindowController::validateToolbarItem(QAction* item)
{
    return validateAction(MyAtlasWindow::commandOfItem(item));
}

void MyAtlasWindowController::updateToolbarItems()
{
    if (!isWindowLoaded() || !_outletAtlasTableDataSource)
        return;
    for (QAction* item : std::as_const(_ui.toolbarItems))
        item->setEnabled(validateToolbarItem(item));
}

// MARK: zoom

QRect MyAtlasWindowController::windowWillUseStandardFrame(const QRect& defaultFrame) const
{
    if (!_pdfDocument || !isWindowLoaded())
        return defaultFrame;
    const QSize windowSize = _ui.window->size();
    const QSize chrome = windowSize - _ui.pdfView->viewport()->size();
    const QSize available = defaultFrame.size() - chrome;
    const QSizeF page = _pdfDocument->pagePointSize(std::max(0, currentPdfPage()));
    if (page.isEmpty() || available.isEmpty())
        return defaultFrame;
    const double r = page.width() / page.height();
    const QSize pdfSize = r >= double(available.width()) / available.height()
                              ? QSize(available.width(), int(std::floor(available.width() / r)))
                              : QSize(int(std::floor(available.height() * r)), available.height());
    QRect frame(_ui.window->geometry().topLeft(), chrome + pdfSize);
    // Qt's frames grow down from the top-left corner: move back inside the default frame's right and bottom.
    if (frame.right() > defaultFrame.right())
        frame.moveLeft(frame.left() - (frame.right() - defaultFrame.right()));
    if (frame.bottom() > defaultFrame.bottom())
        frame.moveTop(frame.top() - (frame.bottom() - defaultFrame.bottom()));
    return frame;
}

void MyAtlasWindowController::performZoom(QObject*)
{
    if (!isWindowLoaded())
        return;
    QScreen* screen = _ui.window->screen();
    const QRect available = screen ? screen->availableGeometry() : _ui.window->geometry();
    const QRect standard = windowWillUseStandardFrame(available);
    if (_ui.window->geometry() == standard && _userFrame.isValid()) {
        _ui.window->setGeometry(_userFrame);
    } else {
        _userFrame = _ui.window->geometry();
        _ui.window->setGeometry(standard);
    }
}
