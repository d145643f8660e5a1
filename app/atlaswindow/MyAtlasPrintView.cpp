/*
 * Draws the primer's sheets one page at a time. rectForPage must be called before drawRect,
 * because it sets the current page that drawRect reads; printToFile keeps that order for each page
 * and writes the file only after the last one.
 */
#include "MyAtlasPrintView.h"

#include "MyLocalizedString.h"
#include "MyPageNode.h"
#include "MyPdfGraphicsContext.h"
#include "MyPrecondition.h"

#include <QPageSize>

MyAtlasPrintView::MyAtlasPrintView(std::shared_ptr<MyAtlasPrintPrimer> organizer)
    : _arranger(std::move(organizer))
{
    MY_PRECONDITION(_arranger != nullptr);
    setupViewFrame();
}

void MyAtlasPrintView::setupViewFrame()
{
    _bounds = QRectF(QPointF(0, 0), QPageSize(QPageSize::A4).size(QPageSize::Point));
}

QString MyAtlasPrintView::printJobTitle() const
{
    return MyLocalizedString(QStringLiteral("atlas-print-job-title"));
}

bool MyAtlasPrintView::knowsPageRange(int& firstPage, int& lastPage) const
{
    firstPage = 1;
    lastPage = _arranger->pageCount();
    return true;
}

QRectF MyAtlasPrintView::rectForPage(int page)
{
    _currentPage = page - 1;
    return _bounds;
}

void MyAtlasPrintView::drawRect(const QRectF& rect, MyPdfGraphicsContext& context)
{
    const QList<MySheetNodePtr>& sheets = _arranger->sheetNodeArray();
    // Two pages share a sheet: indices 0 and 1 are the front and back of sheet 0, 2 and 3 those of
    // sheet 1. An index outside the sheets, or a missing PDF cache, draws nothing.
    if (_currentPage < 0 || _currentPage / 2 >= sheets.size() || !_arranger->pdfCache())
        return;
    const MySheetNode& sheet = *sheets[_currentPage / 2];
    const bool recto = _currentPage % 2 == 0;
    context.fillRect(rect, 1.0);
    (recto ? sheet.rectoNode() : sheet.versoNode())
        ->drawWithOptions(MyPageDrawCuttingLine, recto, *_arranger->pdfCache(), context);
}

bool MyAtlasPrintView::printToFile(const QString& path, int firstPage, int lastPage, QString& errorText)
{
    int first = 0, last = 0;
    knowsPageRange(first, last);
    // A job without pages cannot pass, since no page fits the range 1 to 0; callers test for that
    // first, as the print panel does.
    MY_PRECONDITION(first <= firstPage && firstPage <= lastPage && lastPage <= last);
    MyPdfGraphicsContext context;
    for (int page = firstPage; page <= lastPage; ++page) {
        const QRectF rect = rectForPage(page);
        context.beginPage(rect.size());
        drawRect(rect, context);
        context.endPage();
    }
    return context.writeToFile(path, errorText);
}
