#include "MyPdfPageNode.h"

#include "AtlasKitLog.h"
#include "MyPDFPageAdditions.h"
#include "MyPdfDocument.h"
#include "MyPrecondition.h"

#include <cmath>

namespace {

// Points between the edge of a chart page and its printed frame, and pixels of margin into the blank side.
constexpr float kFrameMargin = 42;
constexpr float kColumnInset = 4;
constexpr int kTestPixelHigh = 300;

const char* yesNo(bool value)
{
    return value ? "YES" : "NO";
}

} // namespace

MyPdfPageNode::MyPdfPageNode(QUrl pdfURL, const MyPdfDocument& document, int pageNumber, QPdfDocument& renderer)
    : _pdfURL(std::move(pdfURL))
    , _pageNumber(pageNumber)
{
    MY_PRECONDITION(!_pdfURL.isEmpty());
    _pageSize = document.pageSize(pageNumber);
    checkIfRectoVerso(renderer);
}

MyPdfPageNode::MyPdfPageNode(QUrl pdfURL, int pageNumber, QSizeF pageSize, bool isRecto, bool isVerso)
    : _pdfURL(std::move(pdfURL))
    , _pageNumber(pageNumber)
    , _pageSize(pageSize)
    , _isRecto(isRecto)
    , _isVerso(isVerso)
{
    MY_PRECONDITION(!_pdfURL.isEmpty());
}

QString MyPdfPageNode::description() const
{
    return QStringLiteral("%1:%2:recto=%3:verso=%4")
        .arg(_pdfURL.toString())
        .arg(_pageNumber)
        .arg(QLatin1String(yesNo(_isRecto)), QLatin1String(yesNo(_isVerso)));
}

void MyPdfPageNode::checkIfRectoVerso(QPdfDocument& renderer)
{
    _isRecto = _isVerso = false;
    const QImage bitmap
        = MyPDFPageAdditions::newBitmapImageWithPixelHigh(renderer, _pageNumber, _pageSize, kTestPixelHigh);
    if (bitmap.isNull()) {
        MyLog(lcAtlasKit, "%s failed to create image for %s", "-[MyPdfPageNode checkIfRectoVerso:]",
              MyUtf8(description()));
        return;
    }
    // Single precision, as the columns were always computed.
    const float W = float(_pageSize.width()), H = float(_pageSize.height());
    const float s = float(kTestPixelHigh) / H;
    // A page too small for the frame's margins, or absurdly wide, has no blank side; this also keeps the
    // conversions below within the range of int.
    if (!(H > 2 * kFrameMargin) || !(W * s < 1e6f))
        return;
    const int minY = int(std::trunc(s * kFrameMargin));
    const int maxY = int(std::trunc(s * (H - kFrameMargin)));
    const int rectoX = int(std::trunc(s * kFrameMargin - kColumnInset));
    const int versoX = int(std::trunc(kColumnInset + (W - kFrameMargin) * s));
    // A page too small to have the frame's margins has no blank side.
    if (minY < 0 || minY >= maxY || maxY > bitmap.height())
        return;
    if (rectoX >= 0 && rectoX < bitmap.width())
        _isRecto = testWhitePixelsAtX(rectoX, minY, maxY, bitmap);
    if (versoX >= 0 && versoX < bitmap.width())
        _isVerso = testWhitePixelsAtX(versoX, minY, maxY, bitmap);
}

bool MyPdfPageNode::testWhitePixelsAtX(int x, int minY, int maxY, const QImage& bitmapImage)
{
    MY_PRECONDITION(!bitmapImage.isNull());
    MY_PRECONDITION(bitmapImage.format() == QImage::Format_RGBA8888);
    MY_PRECONDITION(0 <= minY);
    MY_PRECONDITION(minY < maxY);
    MY_PRECONDITION(maxY <= bitmapImage.height());
    MY_PRECONDITION(0 <= x && x < bitmapImage.width());
    for (int y = minY; y < maxY; ++y) {
        const uchar* pixel = bitmapImage.constScanLine(y) + 4 * x;
        const bool white = pixel[3] == 0 || (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255);
        if (!white)
            return false;
    }
    return true;
}
