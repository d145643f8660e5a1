#pragma once
// Chart PDFs made for the print tests with QPdfWriter, and the rendering of imposed output with QtPdf.
// A chart page has a blank left margin (a recto), a blank right margin (a verso), both or neither; its inside is
// filled with the page's own colour, with a dark square in its top-left corner that shows how it was turned.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

namespace printtest {

enum class Margins { Recto, Verso, BothBlank, NoneBlank };

struct PageSpec {
    QSizeF size;
    Margins margins;
    QColor color;
};

inline const QSizeF kA5(420, 595);
inline const QSizeF kA4Landscape(842, 595);
inline const QSizeF kA4Portrait(595, 842);

// Inside the 42-point frame, away from the margins' test columns.
inline constexpr double kInset = 50;
inline constexpr double kMarkerSize = 40;
inline const QColor kMarkerColor(20, 20, 20);

inline bool writeChartPdf(const QString& path, const QList<PageSpec>& pages)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(pages.first().size, QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const PageSpec& page = pages[i];
        if (i > 0) {
            writer.setPageSize(QPageSize(page.size, QPageSize::Point, QString(), QPageSize::ExactMatch));
            writer.newPage();
        } else if (!painter.begin(&writer)) {
            return false;
        }
        const double w = page.size.width(), h = page.size.height();
        painter.fillRect(QRectF(kInset, kInset, w - 2 * kInset, h - 2 * kInset), page.color);
        painter.fillRect(QRectF(kInset, kInset, kMarkerSize, kMarkerSize), kMarkerColor);
        // Ink in a margin makes that side of the page not blank.
        if (page.margins == Margins::Verso || page.margins == Margins::NoneBlank)
            painter.fillRect(QRectF(10, 0, 30, h), Qt::black);
        if (page.margins == Margins::Recto || page.margins == Margins::NoneBlank)
            painter.fillRect(QRectF(w - 40, 0, 30, h), Qt::black);
    }
    return painter.end();
}

// A page of an imposed output rendered at `scale` pixels per point.
inline QImage renderPage(const QString& path, int pageIndex, double scale = 1.0)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return QImage();
    const QSizeF size = document.pagePointSize(pageIndex);
    QImage image = document.render(pageIndex, (size * scale).toSize());
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    return opaque;
}

inline int pdfPageCount(const QString& path)
{
    QPdfDocument document;
    return document.load(path) == QPdfDocument::Error::None ? document.pageCount() : -1;
}

// The colour at a point of the sheet (points, y up from the bottom-left corner) of an image rendered at `scale`.
inline QColor colorAtSheetPoint(const QImage& image, QPointF point, double scale = 1.0)
{
    const double sheetHeight = image.height() / scale;
    return image.pixelColor(int(point.x() * scale), int((sheetHeight - point.y()) * scale));
}

inline bool sameColor(const QColor& a, const QColor& b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace printtest

#include "MyPageNode.h"
#include "MyPdfCache.h"
#include "MyPdfGraphicsContext.h"
#include "MySheetNode.h"

namespace printtest {

// The sheets printed front, back, front... as the atlas print view does, to a PDF file.
inline bool imposeToFile(const QList<MySheetNodePtr>& sheets, int pageCount, MyPdfCache& cache, const QString& path)
{
    MyPdfGraphicsContext context;
    for (int p = 0; p < pageCount; ++p) {
        const MySheetNodePtr& sheet = sheets[p / 2];
        const bool recto = p % 2 == 0;
        context.beginPage(QSizeF(595, 842));
        context.fillRect(QRectF(0, 0, 595, 842), 1.0);
        (recto ? sheet->rectoNode() : sheet->versoNode())->drawWithOptions(MyPageDrawCuttingLine, recto, cache, context);
        context.endPage();
    }
    QString error;
    return context.writeToFile(path, error);
}

} // namespace printtest
