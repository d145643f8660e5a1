#pragma once
// Rendering a PDF page to a bitmap for inspection (the white-margin test of the imposition).
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPdfDocument>
#include <QSizeF>

namespace MyPDFPageAdditions {

// The page drawn over opaque white, pixelHigh pixels high and trunc(pixelHigh / H x W) wide for a page of
// W x H points, in 8-bit RGBA. A null image (and a diagnostic) when the bitmap cannot be made or the page
// cannot be rendered.
QImage newBitmapImageWithPixelHigh(QPdfDocument& document, int pageIndex, QSizeF pageSize, int pixelHigh);

} // namespace MyPDFPageAdditions

// A chart file as QtPdf renders it with each page's crop box set to its media box: QtPdf draws a page's crop box,
// and the white test must see the whole page, as the imposition prints it. One copy in memory per document;
// a file that cannot be copied gives a document that renders nothing.
class MyMediaBoxPdfDocument {
public:
    explicit MyMediaBoxPdfDocument(const QString& path);
    MyMediaBoxPdfDocument(const MyMediaBoxPdfDocument&) = delete;
    MyMediaBoxPdfDocument& operator=(const MyMediaBoxPdfDocument&) = delete;

    QPdfDocument& document() { return _document; }
    // The copy QtPdf reads: the file's streams as they are in it, only the crop boxes changed.
    const QByteArray& data() const { return _data; }

private:
    QByteArray _data;
    QBuffer _buffer; // read by QtPdf for as long as the document is open
    QPdfDocument _document;
};
