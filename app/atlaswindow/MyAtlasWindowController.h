#pragma once
// The atlas window: audits the local atlas folder against the AIRAC cycle and says so in its status line,
// downloads missing and expired charts, lists the items the filter pop-up selects, shows the selected item's
// latest PDF with its thumbnails, prints a selection recto-verso, and opens the publisher's site and a web map.
// One application-wide window that follows the main document (its routes are filters, its name is in the
// title). Made once by the application delegate and kept for the program's life. Main thread.
#include "MyAtlasCustomFilter.h"
#include "MyAtlasDownloader.h"
#include "MyAtlasPrintPrimer.h"
#include "MyAtlasWindow.h"
#include "MySharedWindowController.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

class MyAirportDatabase;
class MyAtlasFileSystem;
class MyAtlasSplitViewDelegate;
class MyAtlasTableDataSource;
class MyAtlasTransport;
class MyFilterPopUpController;
class QPdfDocument;
class QUrl;

class MyAtlasWindowController : public MySharedWindowController,
                                private MyAtlasDownloaderDelegate,
                                private MyAtlasPrintPrimerDelegate {
    Q_OBJECT
public:
    // Space a full atlas needs on the volume of its folder.
    static constexpr uint64_t kRequiredAvailableSpace = 130'000'000;
    // The PDF view's zoom: each step and its bounds.
    static constexpr double kZoomStep = M_SQRT2;
    static constexpr double kMinimumZoomFactor = 0.1;
    static constexpr double kMaximumZoomFactor = 10.0;

    // Throws MyPreconditionError without a structure.
    explicit MyAtlasWindowController(std::shared_ptr<MyAtlasStructure> atlasStructure, QObject* parent = nullptr);
    ~MyAtlasWindowController() override;

    // What the window works with, replaceable before the window is loaded (tests): the airport database (the
    // shared one), the file system of the audits, the transport of the downloads (the network) and the folder
    // in which a first download proposes "Atlas VAC" (the user's Documents folder).
    void setAirportDatabase(MyAirportDatabase* airportDatabase) { _airportDatabase = airportDatabase; }
    void setFileSystem(std::shared_ptr<MyAtlasFileSystem> fileSystem) { _fileSystem = std::move(fileSystem); }
    void setTransport(std::shared_ptr<MyAtlasTransport> transport) { _transport = std::move(transport); }
    void setDocumentsFolder(const QString& path) { _documentsFolder = path; }

    // Loads the window on first use.
    void loadWindow();
    // Loads the window on first use, then shows it in front.
    void showWindow();
    bool isWindowLoaded() const { return _ui.window != nullptr; }
    const MyAtlasWindow& ui() const { return _ui; }

    // Shows the item of that code, switching to all aerodrome charts when the current filter hides it.
    void selectItemWithCode(const QString& code);
    void setMainDocument(MyDocument* document) override;

    // Commands (from the toolbar and, through the command router, from the application's menus).
    Q_INVOKABLE void actionZoomIn(QObject* sender);
    Q_INVOKABLE void actionZoomOut(QObject* sender);
    Q_INVOKABLE void actionZoomToFit(QObject* sender);
    Q_INVOKABLE void actionZoomToActualSize(QObject* sender);
    Q_INVOKABLE void actionNext(QObject* sender);
    Q_INVOKABLE void actionPrevious(QObject* sender);
    Q_INVOKABLE void actionGotoSIA(QObject* sender);
    Q_INVOKABLE void actionGoogleMap(QObject* sender);
    Q_INVOKABLE void actionGotoHomeAirport(QObject* sender);
    Q_INVOKABLE void actionChangeFilter(QObject* sender);
    Q_INVOKABLE void actionStartDownload(QObject* sender);
    Q_INVOKABLE void actionStopDownload(QObject* sender);
    Q_INVOKABLE void actionToggleToolbarShown(QObject* sender);
    Q_INVOKABLE void actionPrintDocument(QObject* sender);
    Q_INVOKABLE void actionCancelPrint(QObject* sender);
    Q_INVOKABLE void performZoom(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(QAction* item);
    bool validateToolbarItem(QAction* item);
    bool validateAction(const QByteArray& action);

    // The zoomed frame: the window fitted around the PDF page shown, within the default frame.
    QRect windowWillUseStandardFrame(const QRect& defaultFrame) const;

    // State, for the application and tests.
    const std::shared_ptr<MyAtlasStructure>& atlasStructure() const { return _atlasStructure; }
    MyAtlasCustomFilter& atlasFilter() { return _atlasFilter; }
    const std::shared_ptr<MyAtlasAuditReport>& auditReport() const { return _auditReport; }
    MyAtlasDownloader* atlasDownloader() const { return _atlasDownloader.get(); }
    const std::shared_ptr<MyAtlasPrintPrimer>& atlasPrintPrimer() const { return _atlasPrintPrimer; }
    MyAtlasTableDataSource* tableDataSource() const { return _outletAtlasTableDataSource; }
    MyFilterPopUpController* filterPopUpController() const { return _outletFilterPopUpController; }
    QList<MyAtlasStructureItemPtr> collectPrintableItems() const;
    // "Atlas VAC" in the Documents folder, or in the home folder when there is no Documents folder.
    QString proposedAtlasFolder() const;

private:
    // Downloader and primer delegates.
    void atlasDownloader(MyAtlasDownloader& downloader, const MyAtlasStructureItemPtr& item) override;
    void atlasDownloaderDidFinish(MyAtlasDownloader& downloader) override;
    void organizerDidBegin(MyAtlasPrintPrimer& primer) override;
    void organizerDidProgress(MyAtlasPrintPrimer& primer) override;
    void organizerDidComplete(MyAtlasPrintPrimer& primer) override;

    // Observers.
    void homeAirportDidChange();
    void atlasFolderDidChange(QObject* sender);
    void editJobDidRunNotification();

    void windowDidLoad();
    void windowDidLoadAndOpen();
    void tableViewSelectionDidChange();
    void updateToolbarItems();
    void updateHomeAirportToolbarItem();
    void updateAtlasFilterHome();
    void updateWindowAfterDocumentChange();
    void selectLastFilterAndItem();
    void updateFilter();
    void updateFilter(int filter, const std::shared_ptr<MyRoute>& route);
    void updateAuditReportAndStatusLabel();
    void updateStatusLabel();
    QString formatDate(const QDateTime& date) const;

    void beginFirstDownloadSheet();
    void beginChooseFolderSheet(bool startDownload);
    void beginMissingFolderSheet(const QString& path);
    void beginFolderErrorSheet(const QString& messageText, const QString& infoText, bool showChooseFolderButton);
    // What a folder alert's "Choose Folder…" does: the choose-folder sheet, then the download.
    std::function<void()> chooseFolderAndDownload();
    void beginDownloadErrorSheet(const MyError& error);
    void prepareAndStartDownload();
    QList<MyAtlasStructureItemPtr> selectItemsToDownload() const;
    void startDownload();
    void updateDownloadProgress();

    // Opens the link in the browser; without one, an alert with the message and the address to open.
    void openInBrowser(const QUrl& url, const QString& messageText);

    void beginPrintPrimerProgressSheet();
    void updatePrintPrimerProgress(MyAtlasPrintPrimer& primer);

    void setupPdfView(const MyAtlasStructureItemPtr& item);
    int currentPdfPage() const;
    void goToPdfPage(int page);
    double effectiveZoomFactor() const;
    void setZoomFactor(double factor);

    const std::shared_ptr<MyAtlasStructure> _atlasStructure;
    MyAtlasCustomFilter _atlasFilter;
    std::shared_ptr<MyAtlasAuditReport> _auditReport;
    std::unique_ptr<MyAtlasDownloader> _atlasDownloader;
    std::shared_ptr<MyAtlasPrintPrimer> _atlasPrintPrimer;
    std::unique_ptr<QTimer> _primingTimer;

    MyAtlasWindow _ui;
    MyAtlasTableDataSource* _outletAtlasTableDataSource = nullptr;
    MyFilterPopUpController* _outletFilterPopUpController = nullptr;
    MyAtlasSplitViewDelegate* _splitViewDelegate = nullptr;
    QPdfDocument* _pdfDocument = nullptr; // shown in the PDF view, owned
    QString _pdfDocumentPath;

    QPointer<MyAirportDatabase> _airportDatabase;
    std::shared_ptr<MyAtlasFileSystem> _fileSystem;
    std::shared_ptr<MyAtlasTransport> _transport;
    QString _documentsFolder;
    QMetaObject::Connection _editJobConnection;
    QRect _userFrame;
    bool _windowPlaced = false;
};
