/*
 * Opens an image file once and reads it twice: first for the resolution in its header, then
 * through QImageReader for the image count and pixel size. What is found goes into a property map,
 * and a value that is not known is left out rather than stored as zero. The two size functions
 * read that map back and turn a missing key into the zero size.
 */
#include "MyBitmapImageRepAdditions.h"

#include "CocoaKitLog.h"
#include "MyImageResolution.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace MyBitmapImageRepAdditions {

std::optional<QVariantMap> propertiesOfBitmapImageRep(const QString& path, int32_t index)
{
    static const char* const method = "+[NSBitmapImageRep(MyBitmapImageRepAdditions) propertiesOfBitmapImageRep:atIndex:]";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MyLog(lcCocoaKit, "%s failed to create image source from %s", method, MyUtf8(path));
        return std::nullopt;
    }
    // The header's resolution first: the reader below keeps the file for itself.
    const std::optional<QSizeF> resolution = index == 0 ? MyImageResolution(file) : std::nullopt;
    // The resolution reader leaves the file at an arbitrary position, while QImageReader expects
    // the image to start at the current one.
    file.seek(0);
    // The reader only borrows the file, which is declared earlier and so outlives it.
    QImageReader reader(&file);
    // Formats without pages or frames answer 0 for a readable single image.
    const int count = reader.canRead() ? std::max(reader.imageCount(), 1) : 0;
    // Index 0 is never jumped to, since a format without random access may refuse even that; the
    // reader already stands on the first image.
    if (index < 0 || index >= count || (index > 0 && !reader.jumpToImage(index))) {
        MyLog(lcCocoaKit, "%s did not found image at index %d in %s", method, int(index), MyUtf8(path));
        return std::nullopt;
    }
    QVariantMap properties;
    const QSize size = reader.size(); // from the header; invalid when the format cannot tell without decoding
    if (size.isValid()) {
        properties.insert(MyImagePropertyPixelWidth, size.width());
        properties.insert(MyImagePropertyPixelHeight, size.height());
    }
    if (resolution) {
        properties.insert(MyImagePropertyDPIWidth, resolution->width());
        properties.insert(MyImagePropertyDPIHeight, resolution->height());
    }
    return properties;
}

namespace {

QSizeF floatSize(const QVariantMap& properties, const QString& widthKey, const QString& heightKey)
{
    const auto width = properties.constFind(widthKey);
    const auto height = properties.constFind(heightKey);
    // One key alone is not enough: a width without a height also gives (0, 0).
    if (width == properties.constEnd() || height == properties.constEnd())
        return QSizeF(0, 0);
    // Single precision holds whole numbers exactly up to 16777216; 16777217 would come back as
    // 16777216.
    return QSizeF(width->toFloat(), height->toFloat());
}

} // namespace

QSizeF pixelSizeFromImageProperties(const QVariantMap& properties)
{
    return floatSize(properties, MyImagePropertyPixelWidth, MyImagePropertyPixelHeight);
}

QSizeF sizeFromImageProperties(const QVariantMap& properties)
{
    return floatSize(properties, MyImagePropertyDPIWidth, MyImagePropertyDPIHeight);
}

} // namespace MyBitmapImageRepAdditions
