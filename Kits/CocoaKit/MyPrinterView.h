#pragma once
// Prints another widget (the target) at a chosen resolution over as many pages as it needs: the target's pixels
// are printed at `dpi` dots per inch, and the result is cut into tiles of 97 % of the printable page so that
// neighbouring pages overlap by 3 %.
//
// Coordinates are points (1/72 inch) of the whole printed picture: the target's size times 72 / dpi. Widgets count y
// downwards, so page 1 is the top-left tile, the pages run across, then down. The target is not owned: it must stay
// alive while the printer view is used (a destroyed target prints nothing).
#include <QPageLayout>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QWidget>

class QPainter;
class QPrinter;

class MyPrinterView {
public:
    // Preconditions: a target, dpi > 0, a valid page layout (paper and margins).
    MyPrinterView(QWidget* targetView, float dpi, const QPageLayout& printInfo);

    QWidget* targetView() const { return _targetView; }
    float dpi() const { return _dpi; }
    const QPageLayout& printInfo() const { return _printInfo; }
    // The target's size times 72 / dpi.
    QSizeF frameSize() const { return _frameSize; }

    // Pages 1 to tiles across × tiles down.
    bool knowsPageRange(int& firstPage, int& lastPage) const;
    // Page n (from 1): the origin of its tile with the whole printable size, so that it shows its neighbours' 3 %.
    QRectF rectForPage(int page) const;
    // Draws the part of the picture in the rectangle (points); the painter is in points.
    void drawRect(QPainter& painter, const QRectF& rect) const;

    // The printable size times 0.97.
    QSizeF tileSize() const;
    int rowCount() const; // tiles across
    int colCount() const; // tiles down
    // The top-left corner of page index i (from 0).
    QPointF originOfPage(int pageIndex) const;
    // A uniform scale by 72 / dpi: target pixels to points.
    QTransform createTargetToPaperTransform() const;

    // Prints the pages (those of the printer's page range when it has one) with this view's page layout.
    // False when the printer cannot be painted on.
    bool print(QPrinter& printer) const;

private:
    QSizeF imageablePageSize() const;

    QPointer<QWidget> _targetView;
    float _dpi;
    QPageLayout _printInfo;
    QTransform _paperToTargetTransform;
    QTransform _targetToPaperTransform;
    QSizeF _frameSize;
};
