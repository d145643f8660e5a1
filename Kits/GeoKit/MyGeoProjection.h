#pragma once
// A cartographic projection: latitude and longitude in radians to projected world coordinates (metres for every
// Lambert projection) and back, for points and boxes. Immutable once made; safe to use from several threads.
// The built-in projections are made on first use and live as long as the process.
#include "MyGeoBounds.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class MyProj;

class MyGeoProjection {
public:
    // Parameters are "key=value" texts without a leading "+" ("proj=lcc", "lat_1=46.8", "units=m"), any number of
    // them. Angles may also be written in degrees and minutes, "59o40'" (with optional seconds, 59o40'30"): they are
    // converted to decimal degrees first. No projection, after a diagnostic, when the library refuses them.
    static std::shared_ptr<const MyGeoProjection> create(const QString& name, int32_t unit, const QStringList& parameters);
    // The plate carrée: "Plate Carrée", unit 0, "proj=eqc".
    static std::shared_ptr<const MyGeoProjection> create();
    ~MyGeoProjection();

    // Forward projection. False, after a diagnostic, when the library fails; the point is then left untouched and
    // the library's error text (empty when it has none) goes to errorText when one is given.
    bool convertLatitudeLongitudeToPoint(double latitude, double longitude, QPointF& point,
                                         QString* errorText = nullptr) const;
    // Inverse projection. False, after a diagnostic, when the library fails; the outputs are then left untouched.
    bool convertPointToLatitudeLongitude(QPointF point, double& latitude, double& longitude) const;
    // The box of the four projected corners (minlat, minlon), (minlat, maxlon), (maxlat, maxlon), (maxlat, minlon).
    // On failure: a diagnostic, the zero rectangle and false.
    bool convertGeoBoundsToRect(const MyGeoBounds& bounds, QRectF& rect) const;
    // The latitude and longitude box of the rectangle's four corners, inverse-projected. On failure: a diagnostic,
    // MyZeroGeoBounds and false.
    bool convertRectToGeoBounds(const QRectF& rect, MyGeoBounds& bounds) const;

    int32_t unit() const { return _unit; }
    QString name() const { return _name; }
    // "PROJECTION 'Lambert II Etendue' {}"
    QString description() const;

    // The built-in projections.
    static std::shared_ptr<const MyGeoProjection> swissProjection(); // must succeed (precondition)
    static std::shared_ptr<const MyGeoProjection> southMoroccoProjection();
    static std::shared_ptr<const MyGeoProjection> northMoroccoProjection();
    static std::shared_ptr<const MyGeoProjection> malmoSwedenProjection();
    static std::shared_ptr<const MyGeoProjection> southSwedenProjection();
    static std::shared_ptr<const MyGeoProjection> centralSwedenProjection();
    static std::shared_ptr<const MyGeoProjection> northSwedenProjection();
    static std::shared_ptr<const MyGeoProjection> norwayProjection();
    static std::shared_ptr<const MyGeoProjection> jeppesenEuropeProjection();
    static std::shared_ptr<const MyGeoProjection> lambert2eProjection();
    static std::shared_ptr<const MyGeoProjection> lambert2Projection();
    static std::shared_ptr<const MyGeoProjection> ignProjection();
    static std::shared_ptr<const MyGeoProjection> flatSquareProjection();

    MyGeoProjection(const MyGeoProjection&) = delete;
    MyGeoProjection& operator=(const MyGeoProjection&) = delete;

private:
    MyGeoProjection(const QString& name, int32_t unit, std::unique_ptr<MyProj> pj);

    const QString _name;
    const int32_t _unit;
    const std::unique_ptr<MyProj> _pj;
};
