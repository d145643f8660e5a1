/*
 * Runs a print from page layout to finished output. The panel starts from the given layout, and
 * printing then adopts whatever layout the printer ends up with. For each page the view is asked
 * for its rectangle first, since that call may lay the page out and set the paper transform that
 * the drawing then uses.
 */
#include "MyPrintOperation.h"

#include "LogFormsLog.h"
#include "MyPageView.h"
#include "MyPrintPanel.h"

#include <QPainter>
#include <QPrinter>

namespace {

MyPrintOperation* current = nullptr;

} // namespace

// The view is borrowed and has to outlive the operation.
MyPrintOperation::MyPrintOperation(MyPageView& view, const QPageLayout& printInfo)
    : _view(view)
    , _printInfo(printInfo)
{
}

MyPrintOperation::MyPrintOperation(std::unique_ptr<MyPageView> view, const QPageLayout& printInfo)
    : _ownedView(std::move(view))
    , _view(*_ownedView)
    , _printInfo(printInfo)
{
}

MyPrintOperation::~MyPrintOperation()
{
    if (current == this)
        current = nullptr;
}

MyPrintOperation* MyPrintOperation::currentOperation()
{
    return current;
}

bool MyPrintOperation::runOperationModalForWindow(QWidget* window)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(_printInfo);
    if (!MyPrintPanel::shared().runModal(printer, window))
        return false;
    return printOn(printer);
}

bool MyPrintOperation::printOn(QPrinter& printer)
{
    _printInfo = printer.pageLayout();
    // Drawing starts at the paper's corner: the views place the form in the printable area themselves.
    printer.setFullPage(true);

    // Restored at the end, so a print started during another gives the outer one back its place.
    MyPrintOperation* const previous = current;
    current = this;
    bool printed = false;
    QPainter painter;
    MyPageRange range;
    if (!_view.knowsPageRange(range) || range.length < 1) {
        MyLog(lcLogForms, "%s has no page to print", "-[MyPrintOperation printOn:]");
    } else if (!painter.begin(&printer)) {
        MyLog(lcLogForms, "%s failed to start printing", "-[MyPrintOperation printOn:]");
    } else {
        // Device dots per point: a 300 dpi printer gives about 4.17.
        const double pointScale = printer.resolution() / 72.0;
        for (int page = range.location; page < range.location + range.length; ++page) {
            // Starting the painter already opens the first page.
            if (page > range.location)
                printer.newPage();
            const QRectF pageRect = _view.rectForPage(page);
            painter.save();
            // The painter applies these in reverse to what is drawn: the page's corner moves to
            // the origin, the sheet is turned, then points become dots.
            painter.scale(pointScale, pointScale);
            painter.setTransform(_view.paperTransform(), true);
            painter.translate(-pageRect.topLeft());
            painter.setClipRect(pageRect);
            _view.drawPage(painter);
            painter.restore();
        }
        printed = painter.end();
    }
    current = previous;
    return printed;
}
