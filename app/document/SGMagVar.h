#pragma once
// Magnetic variation from a spherical-harmonic model of the earth's main field (Gauss coefficients over Schmidt
// quasi-normalised associated Legendre functions), with no data file. Safe from any thread.
#include <array>
#include <cstdint>

// Julian day number of a Gregorian date, the year being 1900 + yy when yy >= 50, else 2000 + yy.
int64_t yymmdd_to_julian_days(int yy, int mm, int dd);

// Declination in radians, positive when magnetic north lies east of true north, at a geodetic latitude and
// longitude (radians, north and east positive), a height in km above the ellipsoid and a Julian day number.
// model: 6 WMM2000, 7 IGRF2000, 8 WMM2005, 9 IGRF2005 (the others are not carried: precondition).
// field receives, in nT: B_r, B_theta, B_phi (geocentric), then X (north), Y (east), Z (down) (geodetic).
double SGMagVar(double latitude, double longitude, double height, int64_t date, int model, std::array<double, 6>& field);
