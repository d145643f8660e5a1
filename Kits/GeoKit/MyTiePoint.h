#pragma once
// One tie point of a .grf file: a pixel of the image (layer pixels, origin at the lower left, y up) and the
// latitude and longitude, in radians, that it shows.
#include <QPointF>

class MyTiePoint {
public:
    MyTiePoint() = default;
    MyTiePoint(QPointF point, double latitude, double longitude)
        : _point(point), _latitude(latitude), _longitude(longitude)
    {
    }

    QPointF point() const { return _point; }
    void setPoint(QPointF point) { _point = point; }
    double latitude() const { return _latitude; }
    void setLatitude(double latitude) { _latitude = latitude; }
    double longitude() const { return _longitude; }
    void setLongitude(double longitude) { _longitude = longitude; }

    // The two coordinate pairs as the projection library takes them: the pixel (x, y), and the position as
    // (x = longitude, y = latitude), radians.
    QPointF xy() const { return _point; }
    QPointF lp() const { return QPointF(_longitude, _latitude); }

private:
    QPointF _point {0, 0};
    double _latitude = 0;
    double _longitude = 0;
};
