/*
 * Connects the atlas window's widgets to the atlas structure, the user defaults, the main document
 * and the download and print jobs. A filter choice recomputes the item list and refills the table;
 * the table announces its selection, and that selection decides the PDF shown and which commands
 * are enabled. The stored folder is audited into a report, which feeds both the icons in the table
 * and the status line. Loading is split in two: windowDidLoad() prepares the widgets and the
 * connections, then a deferred step checks the folder and restores the last filter and item.
 */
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
#include "MyAtlasWindowTexts.h"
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
#include "MyWindowPlacement.h"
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

using namespace MyAtlasWindowTexts;

MyAtlasWindowController::MyAtlasWindowController(std::shared_ptr<MyAtlasStructure> atlasStructure, QObject* parent)
    : MySharedWindowController(parent)
    , _atlasStructure(std::move(atlasStructure))
    , _fileSystem(MyAtlasLocalFileSystem::shared())
{
    // Later code uses the structure without a null check, starting with the filter on the next
    // line.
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
    // Commands must no longer be routed to this object once it is being destroyed.
    MyCommandRouter::removeResponder(this);
    delete _pdfDocument;
}

QString MyAtlasWindowController::proposedAtlasFolder() const
{
    // A folder set on the controller takes precedence over the system's documents folder.
    QString documents = _documentsFolder;
    if (documents.isEmpty())
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The folder is made one level deep, so its parent must exist: a home without a Documents folder takes the
    // atlas itself.
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("Atlas VAC"));
}

// MARK: window

void MyAtlasWindowController::loadWindow()
{
    // A second pass would build another window and connect everything twice.
    if (isWindowLoaded())
        return;
    _ui.setupUi();
    setWindow(_ui.window);
    windowDidLoad();
}

void MyAtlasWindowController::showWindow()
{
    loadWindow();
    // Placed when first shown, with all it holds (the application's menu bar included).
    if (!_windowPlaced) {
        // Done before the window is shown, so that it doesn't visibly jump. Later calls skip this
        // and leave the window where the user put it.
        MyWindowPlacement::placeNewWindow(_ui.window);
        _windowPlaced = true;
    }
    _ui.window->show();
    _ui.window->raise();
    _ui.window->activateWindow();
}

void MyAtlasWindowController::windowDidLoad()
{
    // The data source and the pop-up controller come first: the connections and refreshes below
    // use both.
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
        // The command is looked up by name among the methods known to Qt's meta-object system,
        // with a QObject pointer as its argument. A misspelled name compiles and does nothing but
        // print a warning when the item is clicked. The lambda keeps its own copy of the name, as
        // the local variable is gone by then.
        connect(item, &QAction::triggered, this,
                [this, command, item] { QMetaObject::invokeMethod(this, command.constData(), Q_ARG(QObject*, item)); });
    }
    connect(_ui.downloadButton, &QPushButton::clicked, this, [this] { actionStartDownload(_ui.downloadButton); });
    connect(_ui.stopDownloadButton, &QPushButton::clicked, this, [this] { actionStopDownload(_ui.stopDownloadButton); });
    connect(_ui.cancelPrintButton, &QPushButton::clicked, this, [this] { actionCancelPrint(_ui.cancelPrintButton); });
    // Covers page changes from every source, be it scrolling, a toolbar command or a thumbnail
    // click, so the thumbnail selection follows the view and not the click.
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
    // A database given to the controller wins over the shared one. The next step reads the
    // database back from the structure to find the home airport, so the order of the two matters.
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
    // A folder that was chosen but is no longer there is forgotten, and the alert still names it
    // from the local copy. An empty setting means that none was chosen, which calls for no alert.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        MySetAtlasFolder(QString(), _ui.window);
        beginMissingFolderSheet(folder);
    }
    updateAuditReportAndStatusLabel();
    // Connected after the folder may have been reset above, so that reset doesn't trigger a second
    // audit. The unique connection keeps a repeated call from doubling the handler.
    connect(&MyUserDefaults::shared(), &MyUserDefaults::atlasFolderDidChange, this,
            &MyAtlasWindowController::atlasFolderDidChange, Qt::UniqueConnection);
    selectLastFilterAndItem();
}

void MyAtlasWindowController::selectLastFilterAndItem()
{
    // Entry 2, all charts, is the default when no filter was stored.
    const int filter = MyLastSelectedAtlasFilter(2);
    updateFilter(filter, nullptr);
    _outletFilterPopUpController->selectItem(filter, nullptr);
    // Applies the filter again from the pop-up itself, so that the list agrees with the entry it
    // really shows.
    updateFilter();

    // The choice falls back step by step: the last item, else the home airport if none was stored,
    // then the default airport if the code is unknown to the structure. An item the current filter
    // leaves out ends up as row 0.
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
    // Tool buttons show the icon text; the action's text is set as well so that both carry the
    // code.
    _ui.homeAirportToolbarItem->setIconText(code);
}

void MyAtlasWindowController::updateAtlasFilterHome()
{
    MyAirportDatabase* airports = _atlasStructure->airportDatabase();
    if (!airports)
        return;
    MyAirportRecordPtr home = airports->findAirportWithICAOCode(MyHomeAirportCode(kDefaultHomeAirportCode));
    // A home code missing from the database falls back to the default airport. If that is missing
    // too, the filter keeps the position it had.
    if (!home)
        home = airports->findAirportWithICAOCode(kDefaultHomeAirportCode);
    if (!home)
        return;
    // The record holds radians, as the conversion in actionGoogleMap() shows, and they are passed
    // on unconverted.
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
    // Without this, edits in the previous document would go on reloading the pop-up.
    disconnect(_editJobConnection);
    MySharedWindowController::setMainDocument(document);
    if (document)
        _editJobConnection = connect(document, &MyDocument::editJobDidRun, this,
                                     &MyAtlasWindowController::editJobDidRunNotification);
    // Before the window is loaded there is no pop-up to update; windowDidLoad() picks up the
    // document later.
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
    // The numbers are positions in the filter pop-up. The first entry, 0, and whatever has no case
    // of its own take the default branch, the regulatory list. Entry 5 is the one that needs a
    // route; the others may be called with null.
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
    // The refill keeps the selected item if it is still listed, so changing the filter need not
    // change the chart shown.
    _outletAtlasTableDataSource->populateWithItemArray(_atlasFilter.itemArray());
    updateToolbarItems();
}

void MyAtlasWindowController::actionChangeFilter(QObject*)
{
    updateFilter();
    const int filter = _outletFilterPopUpController->selectedItem();
    // The route filter depends on an open document, which may not be there next time, so all
    // charts is remembered in its place.
    MySetLastSelectedAtlasFilter(filter == 5 ? 2 : filter);
}

void MyAtlasWindowController::tableViewSelectionDidChange()
{
    // With nothing selected the item is null, and it is passed on as such.
    setupPdfView(_outletAtlasTableDataSource->selectedAtlasStructureItem());
    updateToolbarItems();
}

void MyAtlasWindowController::selectItemWithCode(const QString& code)
{
    if (!isWindowLoaded())
        showWindow();
    const MyAtlasStructureItemPtr item = _atlasStructure->itemWithCode(code);
    int row = _outletAtlasTableDataSource->indexOfAtlasStructureItem(item);
    // The item exists but the current filter hides it, so the window switches to all charts and
    // looks again. That filter excludes regulatory items, so the row can still be missing and is
    // checked once more below.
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
    // Same retry as in selectItemWithCode(): a home airport outside the current filter is looked
    // for again among all charts.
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
    // Comes after the new position has been set, because the filter computes its list from it.
    // Filters not based on home are recomputed as well.
    _outletAtlasTableDataSource->populateWithItemArray(_atlasFilter.itemArray());
}

void MyAtlasWindowController::atlasFolderDidChange(QObject* sender)
{
    // Changes made on behalf of this window are skipped; the code that makes them refreshes the
    // window itself, as windowDidLoadAndOpen() does.
    if (sender == _ui.window)
        return;
    // The download was started for the previous folder, so it is stopped before the new one is
    // audited.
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
    // No folder means no report. The two readers take that differently: the status line shows an
    // empty atlas, while the table treats it as one in order and goes on showing padlocks.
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
    // The check relies on the order of the enumeration, with Ok as its lowest value and Unreadable
    // as its highest. A state added outside these bounds would be logged and shown as Ok.
    if (state < MyAtlasAuditStateOk || state > MyAtlasAuditStateUnreadable) {
        MyLog(lcAtlasWindow, "%s ignored unexpected state %d", "-[MyAtlasWindowController updateStatusLabel]",
              int(state));
        state = MyAtlasAuditStateOk;
    }
    switch (state) {
    case MyAtlasAuditStateOk: {
        const MyAiracCalendar& calendar = MyAiracCalendar::sharedInstance();
        const int next = calendar.currentCycleIndex() + 1;
        // Both ends are checked before the table of dates is read. With 10 dates and a current
        // index of 9, next is 10, so the date stays invalid and the label gets an empty one. The
        // same happens when the current index is -1.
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
    // The button and the caution sign go together: both are hidden when the atlas is in order and
    // shown in the other states.
    _ui.downloadButton->setVisible(buttonShown);
    _ui.cautionImageView->setVisible(buttonShown);
}

// MARK: web

void MyAtlasWindowController::openInBrowser(const QUrl& url, const QString& messageText)
{
    if (MyWorkspace::shared().openURL(url))
        return;
    // A beep would leave the pilot wondering: the address says where to go by other means.
    MyAtlasAlert alert;
    alert.messageText = messageText;
    alert.informativeText = format("alert-no-browser-information", {url.toDisplayString()});
    alert.buttonTitles = {text("button-title-ok")};
    MyAtlasWindowSheets::shared().beginAlertSheet(_ui.window, alert, [](int) {});
}

void MyAtlasWindowController::actionGotoSIA(QObject*)
{
    openInBrowser(QUrl(MyAtlasSettings::fromUserDefaults().civilEndpoint), text("atlas-alert-no-browser-message"));
}

void MyAtlasWindowController::actionGoogleMap(QObject*)
{
    auto chart = std::dynamic_pointer_cast<const MyAtlasChartItem>(
        _outletAtlasTableDataSource->selectedAtlasStructureItem());
    // Nothing selected and an item that is not a chart both end here, since neither has an airport
    // to locate.
    if (!chart)
        return MyBeep();
    const MyAirportRecord& airport = *chart->airportRecord();
    QString link = MyGoogleMapsURLPattern();
    const QString numbers[] = {MyCFormatQ("%F", airport.latitude() * MyRadiansToDegrees),
                               MyCFormatQ("%F", airport.longitude() * MyRadiansToDegrees)};
    // Each pass fills the first placeholder still left, so latitude goes in before longitude and
    // the pattern must hold its two in that order. The length 2 is that of the placeholder itself.
    for (const QString& number : numbers)
        link.replace(link.indexOf(QStringLiteral("%F")), 2, number);
    // Filled in after the numbers: percent-encoded text can itself contain a percent sign followed
    // by F, which the loop above would take for a placeholder.
    link.replace(QStringLiteral("%@"), QString::fromLatin1(QUrl::toPercentEncoding(airport.icaoCode())));
    // Strict parsing rejects a malformed address where the default mode would try to repair it.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return MyBeep();
    openInBrowser(url, format("alert-no-browser-web-map-message", {airport.icaoCode()}));
}

void MyAtlasWindowController::actionToggleToolbarShown(QObject*)
{
    _ui.toolbar->setVisible(!_ui.toolbar->isVisible());
}

// MARK: validation

bool MyAtlasWindowController::validateAction(const QByteArray& action)
{
    // Commands may be validated before the window is loaded, when there is no data source yet;
    // nothing then counts as selected. The zoom tests below look at the PDF view after this flag,
    // so they don't touch a view that was never made.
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
        || action == "actionGotoSIA" || action == "actionGotoHomeAirport" || action == "performZoom"
        || action == "performClose")
        return true;
    // An unknown command is logged but left enabled. A new command that can be unavailable needs
    // its own test above.
    MyLog(lcAtlasWindow, "%s unexpected action %s", "-[MyAtlasWindowController validateAction:]", action.constData());
    return true;
}

bool MyAtlasWindowController::validateMenuItem(QAction* item)
{
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    // Validation also refreshes the title, so the menu names what the next click will do. Before
    // the window is loaded there is no toolbar, and the title offers to show it.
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
    // Signals and setters reach this method at many points, some possibly before the window is
    // complete, so it does nothing until both the window and the data source exist.
    if (!isWindowLoaded() || !_outletAtlasTableDataSource)
        return;
    for (QAction* item : std::as_const(_ui.toolbarItems))
        item->setEnabled(validateToolbarItem(item));
}
