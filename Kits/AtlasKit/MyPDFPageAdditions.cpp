#include "MyPDFPageAdditions.h"

#include "AtlasKitLog.h"

#include <QPainter>
#include <QPdfDocument>
#include <cmath>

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
