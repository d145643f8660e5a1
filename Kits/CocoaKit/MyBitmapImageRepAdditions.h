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

namespace MyBitmapImageRepAdditions {

// The properties of the image at the index in the file (0 for the first; a multi-page TIFF has several).
// No value, after a diagnostic, when the file cannot be opened or has no image at that index.
std::optional<QVariantMap> propertiesOfBitmapImageRep(const QString& path, int32_t index);

// (pixel width, pixel height) read in single precision; the zero size when either is missing.
QSizeF pixelSizeFromImageProperties(const QVariantMap& properties);

} // namespace MyBitmapImageRepAdditions
