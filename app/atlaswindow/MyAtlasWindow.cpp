/*
 * Builds the widget tree of the window in one pass and leaves plain pointers to its parts in the
 * struct, for the controller to connect and update. Behaviour stays out of here: toolbar items
 * carry the name of a command, and the controller turns that name into a call. Two conventions tie
 * the two sides together, the command names and the positions of the filter entries, so a change
 * to either has to be made on both sides.
 */
#include "MyAtlasWindow.h"

#include "MyAtlasProgressSheet.h"
#include "MyAtlasStateImages.h"
#include "MyAtlasThumbnailView.h"
#include "MyLocalizedString.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Keys are read as Latin-1, so they should stay plain ASCII.
QString text(const char* key)
{
    return MyLocalizedString(QString::fromLatin1(key));
}

// QPdfView renders on a thread of its page renderer that the renderer stops but never frees when it goes: put back
// to rendering on the window's thread before the view's children go, the renderer frees that thread itself.
class PdfView : public QPdfView {
public:
    using QPdfView::QPdfView;
    ~PdfView() override
    {
        for (QPdfPageRenderer* renderer : findChildren<QPdfPageRenderer*>(Qt::FindDirectChildrenOnly))
            renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    }
};

} // namespace

QByteArray MyAtlasWindow::commandOfItem(const QAction* item)
{
    // A null item gives an empty command name, so callers need not check first.
    return item ? item->data().toByteArray() : QByteArray();
}

void MyAtlasWindow::setupUi()
{
    // Created without a parent, so no other widget deletes it; deleting it takes the toolbar,
    // panes and the rest of its child widgets along. Calling this method again would build a
    // second window and overwrite the pointers to the first.
    window = new QMainWindow;
    window->setObjectName(QStringLiteral("MyAtlasWindow"));
    window->resize(1100, 760);

    toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("MyAtlasToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setMovable(false);
    window->addToolBar(toolbar);
    QStyle* style = QApplication::style();
    // Adds one toolbar button and registers it in toolbarItems, the list the controller goes
    // through to connect and to enable items. The command must be spelled exactly like the
    // controller's method, because it is looked up by name at run time and the compiler can't
    // check it.
    auto item = [&](const char* titleKey, const char* command, QStyle::StandardPixmap icon) {
        QAction* action = toolbar->addAction(style->standardIcon(icon), text(titleKey));
        action->setData(QByteArray(command));
        toolbarItems.append(action);
        return action;
    };
    previousToolbarItem = item("atlas-toolbar-previous", "actionPrevious", QStyle::SP_ArrowUp);
    nextToolbarItem = item("atlas-toolbar-next", "actionNext", QStyle::SP_ArrowDown);
    toolbar->addSeparator();
    zoomInToolbarItem = item("atlas-toolbar-zoom-in", "actionZoomIn", QStyle::SP_ArrowForward);
    zoomOutToolbarItem = item("atlas-toolbar-zoom-out", "actionZoomOut", QStyle::SP_ArrowBack);
    zoomToFitToolbarItem = item("atlas-toolbar-zoom-to-fit", "actionZoomToFit", QStyle::SP_TitleBarMaxButton);
    zoomToActualSizeToolbarItem
        = item("atlas-toolbar-actual-size", "actionZoomToActualSize", QStyle::SP_TitleBarNormalButton);
    toolbar->addSeparator();
    filterPopUpButton = new QComboBox(toolbar);
    filterPopUpButton->setObjectName(QStringLiteral("MyAtlasFilterPopUp"));
    // The positions matter, as the controller switches on them: 0 is the regulatory entry, the
    // separator takes 1, then come all charts at 2 and the two distances around home at 3 and 4.
    // An entry inserted in between would shift the meaning of the later numbers, including a
    // remembered one.
    filterPopUpButton->addItem(text("atlas-filter-regulatory"));
    filterPopUpButton->insertSeparator(1);
    filterPopUpButton->addItem(text("atlas-filter-all-charts"));
    filterPopUpButton->addItem(text("atlas-filter-around-home-60"));
    filterPopUpButton->addItem(text("atlas-filter-around-home-120"));
    filterPopUpButton->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    toolbar->addWidget(filterPopUpButton);
    homeAirportToolbarItem = item("atlas-toolbar-home-airport", "actionGotoHomeAirport", QStyle::SP_DirHomeIcon);
    toolbar->addSeparator();
    googleMapToolbarItem = item("atlas-toolbar-google-map", "actionGoogleMap", QStyle::SP_DriveNetIcon);
    siaToolbarItem = item("atlas-toolbar-sia", "actionGotoSIA", QStyle::SP_ComputerIcon);
    printToolbarItem = item("atlas-toolbar-print", "actionPrintDocument", QStyle::SP_DialogSaveButton);

    auto central = new QWidget(window);
    auto centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    splitView = new QSplitter(Qt::Horizontal, central);
    // The panes have the splitter as parent, which already places them in it; the addWidget()
    // calls below settle their order from left to right.
    tableView = new QTableView(splitView);
    tableView->setObjectName(QStringLiteral("MyAtlasTable"));
    tableView->verticalHeader()->hide();
    tableView->setShowGrid(false);
    tableView->setAlternatingRowColors(true);
    tableView->setWordWrap(false);
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->verticalHeader()->setDefaultSectionSize(20);
    // The subclass above, not a plain QPdfView, for the sake of its destructor.
    pdfView = new PdfView(splitView);
    pdfView->setObjectName(QStringLiteral("MyAtlasPdfView"));
    pdfView->setPageMode(QPdfView::PageMode::SinglePage);
    // The initial mode fits the whole page in the view, so validation finds zoom-to-fit already in
    // effect at the start.
    pdfView->setZoomMode(QPdfView::ZoomMode::FitInView);
    thumbnailView = new MyAtlasThumbnailView(splitView);
    splitView->addWidget(tableView);
    splitView->addWidget(pdfView);
    splitView->addWidget(thumbnailView);
    // The stretch factor gives the panes all the spare height, while the status line keeps its
    // natural one.
    centralLayout->addWidget(splitView, 1);

    auto statusLine = new QWidget(central);
    auto statusLayout = new QHBoxLayout(statusLine);
    statusLayout->setContentsMargins(8, 4, 8, 4);
    cautionImageView = new QLabel(statusLine);
    // The label gets a fixed 16-point pixmap when the window is built, so a later change of style
    // doesn't reach it.
    cautionImageView->setPixmap(MyAtlasStateImages::cautionImage().pixmap(16, 16));
    statusLabel = new QLabel(statusLine);
    statusLabel->setObjectName(QStringLiteral("MyAtlasStatusLabel"));
    downloadButton = new QPushButton(text("atlas-button-download"), statusLine);
    downloadButton->setObjectName(QStringLiteral("MyAtlasDownloadButton"));
    statusLayout->addWidget(cautionImageView);
    // Stretched, so that the text takes the spare width and pushes the download button to the
    // right edge.
    statusLayout->addWidget(statusLabel, 1);
    statusLayout->addWidget(downloadButton);
    centralLayout->addWidget(statusLine);
    window->setCentralWidget(central);

    downloadWindow = new MyAtlasProgressSheet(window, text("button-title-stop"));
    downloadWindow->setObjectName(QStringLiteral("MyAtlasDownloadSheet"));
    // The bar, label and button belong to the sheet; these pointers are shortcuts that let the
    // controller reach them without knowing the sheet's layout.
    downloadProgressIndicator = downloadWindow->progressIndicator();
    downloadProgressLabel = downloadWindow->progressLabel();
    stopDownloadButton = downloadWindow->button();
    printPrimingWindow = new MyAtlasProgressSheet(window, text("button-title-cancel"));
    printPrimingWindow->setObjectName(QStringLiteral("MyAtlasPrintPrimingSheet"));
    printPrimingProgressIndicator = printPrimingWindow->progressIndicator();
    printPrimingProgressLabel = printPrimingWindow->progressLabel();
    cancelPrintButton = printPrimingWindow->button();
}
