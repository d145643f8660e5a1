#pragma once
// A box in latitude and longitude, radians. The empty box MyZeroGeoBounds has inverted limits, so extending it
// by one point gives that point's box; conversions that fail return it.
#include <QString>
#include <limits>

struct MyGeoBounds {
    double minlat;
    double maxlat;
    double minlon;
    double maxlon;

    bool operator==(const MyGeoBounds&) const = default;
};

inline constexpr MyGeoBounds MyZeroGeoBounds {
    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};

// The box grown to hold the point; a NaN coordinate leaves its limits unchanged.
MyGeoBounds MyExtendGeoBounds(double latitude, double longitude, MyGeoBounds bounds);

// Edges included; a NaN coordinate is outside.
bool MyLatitudeLongitudeInGeoBounds(double latitude, double longitude, MyGeoBounds bounds);

// "minlat=..., minlon=..., maxlat=..., maxlon=..." in plain angle text, for diagnostics.
QString MyStringFromGeoBounds(MyGeoBounds bounds);
