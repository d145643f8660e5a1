#include "MyPDFPageAdditions.h"

#include "AtlasKitLog.h"
#include "MyPdfDocument.h"
#include "MyPdfGraphicsContext.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <cmath>

namespace {

// A one-page document whose page is the source page's media box, upright from (0, 0), with no crop box: QtPdf
// draws a page's crop box, and a chart must be seen whole, as it is printed.
QByteArray mediaBoxPage(MyPdfDocument& document, int pageIndex)
{
    MyPdfGraphicsContext context;
    context.beginPage(document.pageSize(pageIndex));
    const bool drawn = context.drawPdfPage(document, pageIndex);
    context.endPage();
    QString errorText;
    const QByteArray data = drawn ? context.pdfData(errorText) : QByteArray();
    if (drawn && data.isNull())
        MyLog(lcAtlasKit, "%s failed to make page %d of %s: %s",
              "-[PDFPage(MyPDFPageAdditions) newBitmapImageWithPixelHigh:]", pageIndex, MyUtf8(document.path()),
              MyUtf8(errorText));
    return data;
}

} // namespace

namespace MyPDFPageAdditions {

QImage newBitmapImageWithPixelHigh(MyPdfDocument& document, int pageIndex, int pixelHigh)
{
    const QSizeF pageSize = document.pageSize(pageIndex);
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
    QByteArray data = mediaBoxPage(document, pageIndex);
    if (data.isNull())
        return QImage();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument renderer;
    renderer.load(&buffer);
    if (renderer.status() != QPdfDocument::Status::Ready || renderer.pageCount() != 1)
        return QImage();
    const QImage page = renderer.render(0, bitmap.size());
    if (page.isNull())
        return QImage();
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, page);
    painter.end();
    return bitmap;
}

} // namespace MyPDFPageAdditions
