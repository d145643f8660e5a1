#pragma once
// A world file ("TFW" beside an image): six numbers A D B E C F, read in single precision, that place the image's
// pixels in the world: x = A·col + B·row + C, y = D·col + E·row + F, for the pixel at column col and row row counted
// from the top-left pixel (rows grow downwards, so E is normally negative). Numbers are read without regard to
// the user's locale; anything after the sixth is ignored.
#include "MyGeoReference.h"

#include <QByteArray>
#include <QString>
#include <memory>

class MyTWFData {
public:
    // None when the file cannot be read or holds no usable reference.
    static std::shared_ptr<const MyTWFData> createWithContentsOfFile(const QString& path);
    static std::shared_ptr<const MyTWFData> createWithData(const QByteArray& data);

    std::shared_ptr<const MyGeoReference> reference() const { return _reference; }

    // The reference in the file; none, after a diagnostic, when the text is not ASCII, holds fewer than six
    // numbers, or describes a transform that cannot be inverted.
    static std::shared_ptr<const MyGeoReference> newReferenceFromData(const QByteArray& data);

    // The world file of an image: an existing companion whose name differs only in case ("chart.tfw" for
    // "chart.tif"), otherwise the image path with its extension replaced by "TFW".
    static QString twfPathForFile(const QString& imagePath);

private:
    explicit MyTWFData(std::shared_ptr<const MyGeoReference> reference) : _reference(std::move(reference)) {}

    std::shared_ptr<const MyGeoReference> _reference;
};
