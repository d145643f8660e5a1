#pragma once
// A .grf georeferencing file: the size of one raster image, clipping rectangles, the projection's parameter texts and
// tie points that tie pixels of the image to latitudes and longitudes. The reference (pixels to projected world) is
// computed from the tie points.
//
// The file is a property list (XML or binary; written as XML) whose root dictionary holds "size" ("{w, h}"),
// "clippingRectArray" (array of "{{x, y}, {w, h}}"), "projectionParams" (array of "key=value" texts without "+")
// and "tiePointArray" (array of dictionaries with "tiePointLocation" ("{x, y}", layer pixels, y up),
// "referenceSpotLatitude" and "referenceSpotLongitude" (radians)). Faulty values and items are logged and left out.
//
// Not thread-safe: made and read by one thread at a time (its caches are lazy).
#include "MyGeoProjection.h"
#include "MyGeoReference.h"
#include "MyTiePoint.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QPainter;

inline const QString GRF_KEY_SIZE = QStringLiteral("size");
inline const QString GRF_KEY_CLIPPING_RECT_ARRAY = QStringLiteral("clippingRectArray");
inline const QString GRF_KEY_PROJECTION_PARAMS = QStringLiteral("projectionParams");
inline const QString GRF_KEY_TIE_POINT_ARRAY = QStringLiteral("tiePointArray");
inline const QString GRF_KEY_TIE_POINT_LOCATION = QStringLiteral("tiePointLocation");
inline const QString GRF_KEY_TIE_POINT_LATITUDE = QStringLiteral("referenceSpotLatitude");
inline const QString GRF_KEY_TIE_POINT_LONGITUDE = QStringLiteral("referenceSpotLongitude");
inline const QString MyGRFPathExtension = QStringLiteral("grf");

class MyGeoRefParams {
public:
    // Empty: size zero, no clipping rectangle, no parameter, no tie point, no path.
    MyGeoRefParams() = default;
    // The file's parameters; none when it cannot be read as a dictionary. Without a usable clipping rectangle, the
    // default one (resetClippingRectArray).
    static std::unique_ptr<MyGeoRefParams> create(const QString& path);

    // The .grf beside an image: an existing file whose name differs only in case, otherwise the image path with
    // its extension replaced by "grf".
    static QString pathOfGRFFile(const QString& imagePath);

    const QString& path() const { return _path; }
    QSizeF size() const { return _size; }
    void setSize(QSizeF size) { _size = size; }
    QList<QRectF>& clippingRectArray() { return _clippingRectArray; }
    const QList<QRectF>& clippingRectArray() const { return _clippingRectArray; }
    QStringList& projectionParams() { return _projectionParams; }
    const QStringList& projectionParams() const { return _projectionParams; }
    QList<MyTiePoint>& tiePointArray() { return _tiePointArray; }
    const QList<MyTiePoint>& tiePointArray() const { return _tiePointArray; }

    // {0, 0, width, height}
    QRectF bounds() const;

    // Made from the parameter texts on first request (named after the path, unit 1) and kept; none while the
    // projection library refuses them (tried again at the next request).
    std::shared_ptr<const MyGeoProjection> projection();
    // Pixel to world from the tie points, computed on first request and kept; none with fewer than two tie points,
    // without projection, when a tie point cannot be projected or two share a pixel.
    std::shared_ptr<const MyGeoReference> reference();
    // Drops the cached reference and projection.
    void recache();

    // Pixel to latitude and longitude (radians) and back; false without reference or projection.
    bool convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude);
    bool convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point);

    // 0 fewer than two tie points; 1 no projection parameters; 3 both corners (0, 0) and (width, height) convert to
    // latitude and longitude; 2 otherwise.
    int status();

    // The union of the clipping rectangles within bounds().
    QRectF clippingBounds() const;
    // Limits the painter's drawing to the union of the clipping rectangles (within any clip it already has).
    void addClip(QPainter& painter) const;
    // One clipping rectangle: bounds() inset by 30 pixels on every side.
    void resetClippingRectArray();

    // The file as an XML property list. Always written whole or not at all, whatever `atomically` says.
    bool writeToFile(const QString& path, bool atomically) const;
    QVariantMap dictionaryWithParams() const;

private:
    void loadSizeFromDictionary(const QVariantMap& dictionary);
    void loadClippingRectArrayFromDictionary(const QVariantMap& dictionary);
    void loadProjectionParamsFromDictionary(const QVariantMap& dictionary);
    void loadTiePointArrayFromDictionary(const QVariantMap& dictionary);

    QString _path;
    QSizeF _size {0, 0};
    QList<QRectF> _clippingRectArray;
    QStringList _projectionParams;
    QList<MyTiePoint> _tiePointArray;
    std::shared_ptr<const MyGeoProjection> _projection;
    std::shared_ptr<const MyGeoReference> _reference;
};
