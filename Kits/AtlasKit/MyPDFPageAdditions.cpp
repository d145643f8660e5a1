// qpdf 11 headers warn unless the smart-pointer transition level is chosen: ours uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include "MyPDFPageAdditions.h"

#include "AtlasKitLog.h"

#include <QFile>
#include <QPainter>
#include <cmath>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// The file with every page's crop box (its own or inherited) replaced by its media box; null when it cannot be
// read or written.
QByteArray mediaBoxCopy(const QString& path)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
            page.getObjectHandle().replaceKey("/CropBox", page.getMediaBox(false).shallowCopy());
        QPDFWriter writer(pdf);
        // The streams are copied as they are: decoding and encoding them again only to be read from memory costs
        // seconds for a chart whose large streams are filtered unusually, and the preparation cannot stop inside.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.setRecompressFlate(false);
        writer.setOutputMemory();
        writer.write();
        std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception& exception) {
        MyLog(lcAtlasKit, "%s failed to copy %s: %s", "-[MyMediaBoxPdfDocument initWithPath:]", MyUtf8(path),
              exception.what());
        return QByteArray();
    }
}

} // namespace

MyMediaBoxPdfDocument::MyMediaBoxPdfDocument(const QString& path)
    : _data(mediaBoxCopy(path))
{
    if (_data.isNull())
        return;
    _buffer.setBuffer(&_data);
    _buffer.open(QIODevice::ReadOnly);
    _document.load(&_buffer);
}

namespace MyPDFPageAdditions {

QImage newBitmapImageWithPixelHigh(QPdfDocument& document, int pageIndex, QSizeF pageSize, int pixelHigh)
{
    const double width = pageSize.width(), height = pageSize.height();
    const double scaledWidth = height > 0 ? std::trunc(pixelHigh / height * width) : 0;
    // A degenerate page or an absurd width gives no bitmap rather than a huge allocation.
    const bool sizeOk = std::isfinite(scaledWidth) && scaledWidth >= 1 && scaledWidth <= 100 * double(pixelHigh)
                        && pixelHigh >= 1;
    const int w = sizeOk ? int(scaledWidth) : 0;
    QImage bitmap;
    if (sizeOk)
        bitmap = QImage(w, pixelHigh, QImage::Format_RGBA8888);
    if (bitmap.isNull()) {
        MyLog(lcAtlasKit, "%s failed to create bitmap of size (%d, %d)",
              "-[PDFPage(MyPDFPageAdditions) newBitmapImageWithPixelHigh:]", w, pixelHigh);
        return QImage();
    }
    if (document.status() != QPdfDocument::Status::Ready || pageIndex < 0 || pageIndex >= document.pageCount())
        return QImage();
    const QImage page = document.render(pageIndex, bitmap.size());
    if (page.isNull())
        return QImage();
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, page);
    painter.end();
    return bitmap;
}

} // namespace MyPDFPageAdditions
