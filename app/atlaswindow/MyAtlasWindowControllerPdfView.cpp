// The atlas window's PDF view: the selected item's latest file, the pages and rows it steps through, its zoom and
// the zoomed frame of the window around the page shown.
#include "MyAtlasWindowController.h"

#include "AtlasWindowLog.h"
#include "MyAtlasTableDataSource.h"
#include "MyAtlasThumbnailView.h"
#include "MyUserDefaults.h"

#include <QMainWindow>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>

// Shows the latest file of the item, or clears both views when there is no item, no audit report
// or no file. An unchanged path keeps the loaded document, and with it the page being read. A file
// that fails to load leaves _pdfDocumentPath empty, so the next call with the same path tries
// again.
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
            // Both views get the new document, or null, before the old one is deleted, so neither
            // is left on a document being destroyed.
            _ui.pdfView->setDocument(document);
            _ui.thumbnailView->setDocument(document);
            delete _pdfDocument;
            _pdfDocument = document;
            _pdfDocumentPath = document ? path : QString();
            // The first page is skipped only when another follows: a one-page file marked
            // ignoreFirstPage still opens at page 0.
            if (document && item->ignoreFirstPage() && document->pageCount() > 1)
                goToPdfPage(1);
            else if (document)
                goToPdfPage(0);
        }
    }
    // Stored even when the file could not be opened; with no item the stored code becomes empty.
    MySetLastSelectedAtlasItem(item ? item->code() : QString());
    updateToolbarItems();
}

int MyAtlasWindowController::currentPdfPage() const
{
    return _ui.pdfView->pageNavigator()->currentPage();
}

// Pages count from 0. A page out of range, or a call with no document, is ignored, so callers need
// not check first.
void MyAtlasWindowController::goToPdfPage(int page)
{
    if (!_pdfDocument || page < 0 || page >= _pdfDocument->pageCount())
        return;
    // The current zoom is passed along so that turning a page keeps it; the thumbnails are then
    // moved to the same page.
    _ui.pdfView->pageNavigator()->jump(page, QPointF(), _ui.pdfView->pageNavigator()->currentZoom());
    _ui.thumbnailView->setCurrentPage(page);
}

// Steps through the pages first and moves to the next row only from the last page, or when no
// document is loaded.
void MyAtlasWindowController::actionNext(QObject*)
{
    if (_pdfDocument && currentPdfPage() + 1 < _pdfDocument->pageCount())
        return goToPdfPage(currentPdfPage() + 1);
    const int count = int(_outletAtlasTableDataSource->atlasItemArray().size());
    if (count == 0)
        return;
    const int row = _outletAtlasTableDataSource->indexOfAtlasStructureItem(
        _outletAtlasTableDataSource->selectedAtlasStructureItem());
    // The remainder wraps the last row to the first: with 5 rows, row 4 gives (4 + 1) % 5 = 0. An
    // index of -1 also gives row 0.
    _outletAtlasTableDataSource->selectRow((row + 1) % count);
}

// The mirror of actionNext: it steps back to the first page setupPdfView would show, so a skipped
// first page is not reached from here, then moves to the row above.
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
    // Row 0, or a negative index, wraps to the last row.
    _outletAtlasTableDataSource->selectRow(row <= 0 ? count - 1 : row - 1);
    // Going backwards enters a document at its end. _pdfDocument is read again here because
    // selecting a row may have replaced it since the test above.
    if (_pdfDocument)
        goToPdfPage(_pdfDocument->pageCount() - 1);
}

// The factor the page is really drawn at. In a fitted mode the view's own zoomFactor() does not
// follow the fit, so it is worked out from the sizes.
double MyAtlasWindowController::effectiveZoomFactor() const
{
    if (_ui.pdfView->zoomMode() == QPdfView::ZoomMode::Custom || !_pdfDocument)
        return _ui.pdfView->zoomFactor();
    // Fitted: the scale at which the page shown fills the view.
    const QSizeF page = _pdfDocument->pagePointSize(std::max(0, currentPdfPage()));
    const QSizeF view = _ui.pdfView->viewport()->size();
    // Avoids a division by zero for a page or view without an area.
    if (page.isEmpty() || view.isEmpty())
        return 1.0;
    // The view draws points at the screen's logical resolution.
    const double pixelsPerPoint = _ui.pdfView->logicalDpiY() / 72.0;
    // The smaller ratio lets the whole page fit. A page of 600 by 800 points in a view of 1200 by
    // 800 pixels gives min(2, 1) = 1; at 96 dpi a point is 1.333 pixels, so the factor is 0.75.
    return std::min(view.width() / page.width(), view.height() / page.height()) / pixelsPerPoint;
}

// Leaves any fitted mode, since the view applies a factor only in Custom mode, and holds the
// factor within the two limits.
void MyAtlasWindowController::setZoomFactor(double factor)
{
    _ui.pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    _ui.pdfView->setZoomFactor(std::clamp(factor, kMinimumZoomFactor, kMaximumZoomFactor));
}

void MyAtlasWindowController::actionZoomIn(QObject*)
{
    // Starting from the effective factor makes the first step out of a fitted mode continue from
    // the size on screen.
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

// MARK: zoom

QRect MyAtlasWindowController::windowWillUseStandardFrame(const QRect& defaultFrame) const
{
    if (!_pdfDocument || !isWindowLoaded())
        return defaultFrame;
    const QSize windowSize = _ui.window->size();
    // Everything in the window except the PDF viewport. It is taken as constant while the window
    // is resized.
    const QSize chrome = windowSize - _ui.pdfView->viewport()->size();
    const QSize available = defaultFrame.size() - chrome;
    const QSizeF page = _pdfDocument->pagePointSize(std::max(0, currentPdfPage()));
    if (page.isEmpty() || available.isEmpty())
        return defaultFrame;
    const double r = page.width() / page.height();
    // A page relatively wider than the space takes its full width, any other its full height. In
    // 1000 by 800, a page with r = 2 gives 1000 by 500 and one with r = 0.75 gives 600 by 800.
    const QSize pdfSize = r >= double(available.width()) / available.height()
                              ? QSize(available.width(), int(std::floor(available.width() / r)))
                              : QSize(int(std::floor(available.height() * r)), available.height());
    QRect frame(_ui.window->geometry().topLeft(), chrome + pdfSize);
    // Qt's frames grow down from the top-left corner: move back inside the default frame's right and bottom.
    if (frame.right() > defaultFrame.right())
        frame.moveLeft(frame.left() - (frame.right() - defaultFrame.right()));
    // The page was fitted into what the chrome leaves, so the frame is no larger than the default
    // frame and this move cannot push it past the top.
    if (frame.bottom() > defaultFrame.bottom())
        frame.moveTop(frame.top() - (frame.bottom() - defaultFrame.bottom()));
    return frame;
}

// Switches between the standard frame and the user's own. The standard frame is worked out anew at
// each call, so after a change to a page of another shape the window usually no longer matches it,
// and the current frame is saved instead of the old one restored.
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
