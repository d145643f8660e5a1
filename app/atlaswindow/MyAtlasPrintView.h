#pragma once
// What the print machinery pages through to print a primed job: page p (from 1) is the front of sheet
// (p - 1) / 2 when p is odd and its back when p is even, each an A4 page drawn from its bottom-left corner,
// the fronts with their cutting lines.
#include "MyAtlasPrintPrimer.h"

#include <QRectF>
#include <QString>
#include <memory>

class MyPdfGraphicsContext;

class MyAtlasPrintView {
public:
    // Throws MyPreconditionError without a primer.
    explicit MyAtlasPrintView(std::shared_ptr<MyAtlasPrintPrimer> organizer);

    bool isOpaque() const { return true; }
    QString printJobTitle() const;
    // Pages 1 to the primer's page count.
    bool knowsPageRange(int& firstPage, int& lastPage) const;
    // Makes the page (from 1) the one drawn next and answers the whole view.
    QRectF rectForPage(int page);
    void drawRect(const QRectF& rect, MyPdfGraphicsContext& context);

    // The paper size: A4, in points.
    const QRectF& bounds() const { return _bounds; }
    // From 0; -1 before the first page.
    int currentPage() const { return _currentPage; }
    const std::shared_ptr<MyAtlasPrintPrimer>& arranger() const { return _arranger; }

    // Prints the pages firstPage to lastPage (from 1, within the range) into a new PDF file, written atomically.
    bool printToFile(const QString& path, int firstPage, int lastPage, QString& errorText);

private:
    void setupViewFrame();

    const std::shared_ptr<MyAtlasPrintPrimer> _arranger;
    int _currentPage = -1;
    QRectF _bounds;
};
