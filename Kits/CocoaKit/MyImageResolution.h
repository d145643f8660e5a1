#pragma once
// The resolution an image file states in its header (dots per inch), read without decoding pixels from a
// random-access device (its position is left anywhere): TIFF
// (XResolution, YResolution, ResolutionUnit), PNG (pHYs) and JPEG (JFIF density). Other formats, and files that state
// none, answer no value; so do files whose headers would have to be read for more than a megabyte to find it.
#include <QIODevice>
#include <QSizeF>
#include <optional>

std::optional<QSizeF> MyImageResolution(QIODevice& device);
