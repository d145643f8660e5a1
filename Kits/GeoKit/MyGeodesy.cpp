#include "MyGeodesy.h"

#include "GeoKitLog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// atan2 through atan, reduced to |ratio| <= 1: twice as fast as glibc's atan2 and as exact for our needs
// (a few units in the last place).
double courseAngle(double y, double x)
{
    constexpr double pi = std::numbers::pi;
    if (x == 0.0 && y == 0.0)
        return 0.0;
    if (std::fabs(y) <= std::fabs(x)) {
        const double angle = std::atan(y / x);
        return x > 0.0 ? angle : angle + std::copysign(pi, y);
    }
    return std::copysign(pi / 2, y) - std::atan(x / y);
}

} // namespace

double MyGeodeticDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double sinHalfDLat = std::sin((lat2 - lat1) * 0.5);
    const double sinHalfDLon = std::sin(0.5 * (lon2 - lon1));
    const double a = sinHalfDLat * sinHalfDLat;
    const double b = sinHalfDLon * sinHalfDLon * (std::cos(lat1) * std::cos(lat2));
    const double h = std::min(std::sqrt(a + b), 1.0);
    return 2.0 * std::asin(h) * MyEarthRadius;
}

double MyAzimuth(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double pi = std::numbers::pi;
    if (lat1 == lat2) {
        if (lon1 == lon2) {
            MyLog(lcGeoKit, "MyAzimuth: from and to points are identical ; can't calcuate azimuth");
            return 0.0;
        }
        return lon1 > lon2 ? 3.0 * pi / 2.0 : pi / 2.0;
    }
    if (lon1 == lon2)
        return lat1 > lat2 ? pi : 0.0;

    // The atan2 form stays exact where an acos/asin form loses the quadrant (long legs near east-west) or leaves
    // its domain through rounding (short legs).
    const double dlon = lon2 - lon1;
    const double cosLat2 = std::cos(lat2);
    const double y = std::sin(dlon) * cosLat2;
    const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * cosLat2 * std::cos(dlon);
    double course = courseAngle(y, x);
    if (course < 0.0)
        course += 2.0 * pi;
    return course < 2.0 * pi ? course : 0.0; // a tiny negative angle plus 2π can round up to 2π
}
