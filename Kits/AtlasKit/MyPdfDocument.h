#pragma once
// A chart PDF opened for imposition: its pages' sizes as they are shown, and the document itself, from which
// pages are copied as vector drawings into the imposed output (MyPdfGraphicsContext). Read with qpdf, which
// keeps the document's structure; rendering goes through QtPdf (MyPDFPageAdditions).
// Made on the print preparation's thread and handed over whole to the main thread; never used by two threads at
// once.
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

class QPDF;

class MyPdfDocument {
public:
    // Chart files are small; a document claiming more pages than this is refused rather than imposed.
    static constexpr int kMaximumPageCount = 2000;

    // Null, with a reason, when the file cannot be read as a PDF.
    static std::shared_ptr<MyPdfDocument> open(const QString& path, QString& errorText);
    ~MyPdfDocument();
    MyPdfDocument(const MyPdfDocument&) = delete;
    MyPdfDocument& operator=(const MyPdfDocument&) = delete;

    const QString& path() const { return _path; }
    int pageCount() const { return int(_pages.size()); }
    // The media box's size in points, width and height exchanged for a page shown a quarter turned.
    QSizeF pageSize(int pageIndex) const;
    // Maps the page's own coordinates to its media box as shown: bottom-left corner at (0, 0), upright.
    QTransform pageTransform(int pageIndex) const;
    // The media box in the page's own coordinates: x0, y0, x1, y1 with x0 <= x1 and y0 <= y1.
    const std::vector<double>& mediaBox(int pageIndex) const;

    QPDF& qpdf() { return *_qpdf; }

private:
    struct Page {
        std::vector<double> mediaBox; // x0, y0, x1, y1
        int rotation = 0;             // 0, 90, 180 or 270, clockwise
    };

    MyPdfDocument(QString path, std::unique_ptr<QPDF> qpdf);
    const Page& page(int pageIndex) const;

    const QString _path;
    std::unique_ptr<QPDF> _qpdf;
    std::vector<Page> _pages;
};
