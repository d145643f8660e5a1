#include "MyECWOperation.h"

#include "ECWKitLog.h"
#include "MyECWFileView.h"
#include "MyGeoLayerDrawing.h"
#include "MyPrecondition.h"
#include "MyRect.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace MyNCS;

MyECWOperation::MyECWOperation(MyECWFileView& fileView, const QRectF& bounds, const QRectF& scope)
    : _fileView(fileView), _bounds(bounds), _scope(scope)
{
}

void MyECWOperation::main()
{
    if (!isCancelled() && _fileView.hasCalledBounds(_bounds, _scope)) {
        try {
            constructImage();
        } catch (const std::exception& error) {
            MyLog(lcECWKit, "%s %s", "-[MyECWOperation main]", error.what());
        }
    }
    _fileView.operationDidComplete(shared_from_this());
}

bool MyECWOperation::isObsolete() const
{
    return isCancelled() || !_fileView.hasGoodCoverageWithBounds(_bounds, _scope);
}

QPointF MyECWOperation::scale() const
{
    const QSizeF fileSize = _fileView.size();
    return QPointF(_bounds.width() / fileSize.width(), _bounds.height() / fileSize.height());
}

QRectF MyECWOperation::convertToDataRect(const QRectF& rect) const
{
    const QPointF s = scale();
    return QRectF((rect.x() - _bounds.x()) / s.x(), (rect.y() - _bounds.y()) / s.y(), rect.width() / s.x(),
                  rect.height() / s.y());
}

QRectF MyECWOperation::convertFromDataRect(const QRectF& rect) const
{
    const QPointF s = scale();
    return QRectF(rect.x() * s.x() + _bounds.x(), rect.y() * s.y() + _bounds.y(), rect.width() * s.x(),
                  rect.height() * s.y());
}

bool MyECWOperation::constructImage()
{
    static const char* const method = "-[MyECWOperation constructImage]";
    const NCSFileViewFileInfoEx& info = _fileView.fileInfo();
    const double fileWidth = info.nSizeX;
    const double fileHeight = info.nSizeY;

    // The cells under the scope, rounded to whole cells (ties to even, in single precision) and kept in the file.
    const QRectF dataRect = convertToDataRect(_scope);
    auto rounded = [](double value) { return double(std::rint(float(value))); };
    const double left = std::clamp(rounded(dataRect.x()), 0.0, fileWidth);
    const double bottom = std::clamp(rounded(dataRect.y()), 0.0, fileHeight);
    const double width = std::min({fileWidth - left, rounded(dataRect.width())});
    const double height = std::min({fileHeight - bottom, rounded(dataRect.height())});
    if (!(width >= 1 && height >= 1))
        return false;
    const uint32_t sx = uint32_t(left), sy = uint32_t(bottom), sw = uint32_t(width), sh = uint32_t(height);

    // One image pixel per destination unit; zoomed in beyond one unit per cell, one pixel per cell, and the
    // drawing enlarges it.
    const int imageWidth = int(std::min(std::trunc(std::max(_scope.width(), 0.0)), width));
    const int imageHeight = int(std::min(std::trunc(std::max(_scope.height(), 0.0)), height));
    if (imageWidth < 1 || imageHeight < 1)
        return false;
    // The library's lines go straight into the rows; drawing converts only what it draws.
    QImage bitmap(imageWidth, imageHeight, QImage::Format_RGB888);
    if (bitmap.isNull())
        return false;

    static const uint32_t bandList[] = {0, 1, 2, 3};
    const uint32_t bandCount = std::min<uint32_t>(info.nBands, 4);
    const NCSError error = NCScbmSetFileView(_fileView.ncsFileView(), bandCount, bandList, sx,
                                             info.nSizeY - sh - sy, sx + sw - 1, info.nSizeY - sy - 1,
                                             uint32_t(imageWidth), uint32_t(imageHeight));
    if (error != NCS_SUCCESS) {
        MyLog(lcECWKit, "%s failed with NCS error %d (%s)", method, int(error), NCSGetErrorText(error));
        return false;
    }
    for (int row = 0; row < imageHeight; ++row)
        if (NCScbmReadViewLineRGB(_fileView.ncsFileView(), bitmap.scanLine(row)) != NCSECW_READ_OK || isObsolete())
            return false;
    MY_PRECONDITION(_image.isNull());
    _imageRect = convertFromDataRect(QRectF(sx, sy, sw, sh));
    _image = std::move(bitmap);
    return true;
}

void MyECWOperation::drawRect(QPainter& painter, const QRectF& rect) const
{
    MY_PRECONDITION(!_image.isNull());
    const QRectF inBounds = MyIntersectionRect(rect, _bounds);
    if (MyIsEmptyRect(inBounds))
        return;
    MyEraseRect(painter, inBounds);
    const QRectF covered = MyIntersectionRect(inBounds, _imageRect);
    if (MyIsEmptyRect(covered))
        return;
    // The image's pixels in its own y-up coordinates, origin at its lower-left corner.
    const double sx = _image.width() / _imageRect.width();
    const double sy = _image.height() / _imageRect.height();
    const QRectF from((covered.x() - _imageRect.x()) * sx, (covered.y() - _imageRect.y()) * sy, covered.width() * sx,
                      covered.height() * sy);
    // Only the rows and columns drawn are converted to the painter's 32-bit pixels, once per draw: converting the
    // whole region when it is read would cost more than the read of a screen that is mostly cached.
    const int height = _image.height();
    const QRect rows = QRectF(from.x(), height - from.y() - from.height(), from.width(), from.height())
                           .toAlignedRect()
                           .intersected(_image.rect());
    if (rows.isEmpty())
        return;
    const QImage part = QImage(_image.constScanLine(rows.top()) + 3 * rows.left(), rows.width(), rows.height(),
                               _image.bytesPerLine(), QImage::Format_RGB888)
                            .convertToFormat(QImage::Format_RGB32);
    const double partBottom = height - rows.top() - rows.height(); // in the image's y-up pixels
    MyDrawImageInRect(painter, part, covered,
                      QRectF(from.x() - rows.left(), from.y() - partBottom, from.width(), from.height()));
}
