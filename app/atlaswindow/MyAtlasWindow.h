#pragma once
// The atlas window's interface: the toolbar, the three panes (item table, PDF view, thumbnails), the status line
// with its caution image and download button, and the two progress sheets (download with its stop button,
// print preparation with its cancel button). Made once by the atlas window controller, which owns the window.
#include <QByteArray>
#include <QList>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QPdfView;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class QToolBar;
class MyAtlasProgressSheet;
class MyAtlasThumbnailView;

struct MyAtlasWindow {
    // Designed widths of the side panes.
    static constexpr int kTableWidth = 260;
    static constexpr int kThumbnailWidth = 150;

    QMainWindow* window = nullptr;
    QToolBar* toolbar = nullptr;
    QSplitter* splitView = nullptr;
    QTableView* tableView = nullptr;
    QPdfView* pdfView = nullptr;
    MyAtlasThumbnailView* thumbnailView = nullptr;
    QLabel* statusLabel = nullptr;
    QLabel* cautionImageView = nullptr;
    QPushButton* downloadButton = nullptr;
    QComboBox* filterPopUpButton = nullptr;

    MyAtlasProgressSheet* downloadWindow = nullptr;
    QProgressBar* downloadProgressIndicator = nullptr;
    QLabel* downloadProgressLabel = nullptr;
    QPushButton* stopDownloadButton = nullptr;

    MyAtlasProgressSheet* printPrimingWindow = nullptr;
    QProgressBar* printPrimingProgressIndicator = nullptr;
    QLabel* printPrimingProgressLabel = nullptr;
    QPushButton* cancelPrintButton = nullptr;

    // Toolbar items; each carries the name of its command as data.
    QAction* previousToolbarItem = nullptr;
    QAction* nextToolbarItem = nullptr;
    QAction* zoomInToolbarItem = nullptr;
    QAction* zoomOutToolbarItem = nullptr;
    QAction* zoomToFitToolbarItem = nullptr;
    QAction* zoomToActualSizeToolbarItem = nullptr;
    QAction* homeAirportToolbarItem = nullptr;
    QAction* googleMapToolbarItem = nullptr;
    QAction* siaToolbarItem = nullptr;
    QAction* printToolbarItem = nullptr;
    QList<QAction*> toolbarItems;

    // Builds the window and its sheets.
    void setupUi();

    static QByteArray commandOfItem(const QAction* item);
};
