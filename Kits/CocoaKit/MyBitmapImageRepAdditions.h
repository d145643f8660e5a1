#pragma once
// Image properties read from the file's header, without decoding pixels.
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>

// Keys of the properties dictionary.
inline const QString MyImagePropertyPixelWidth = QStringLiteral("PixelWidth");
inline const QString MyImagePropertyPixelHeight = QStringLiteral("PixelHeight");
// Dots per inch, horizontally and vertically, where the file states them.
inline const QString MyImagePropertyDPIWidth = QStringLiteral("DPIWidth");
inline const QString MyImagePropertyDPIHeight = QStringLiteral("DPIHeight");

namespace MyBitmapImageRepAdditions {

// The properties of the image at the index in the file (0 for the first; a multi-page TIFF has several): its pixel
// size and, for the first image of a file that states it, its resolution.
// No value, after a diagnostic, when the file cannot be opened or has no image at that index.
std::optional<QVariantMap> propertiesOfBitmapImageRep(const QString& path, int32_t index);

// (pixel width, pixel height) read in single precision; the zero size when either is missing.
QSizeF pixelSizeFromImageProperties(const QVariantMap& properties);
// (horizontal, vertical) resolution in dots per inch, read in single precision; the zero size when either is missing.
QSizeF sizeFromImageProperties(const QVariantMap& properties);

} // namespace MyBitmapImageRepAdditions
