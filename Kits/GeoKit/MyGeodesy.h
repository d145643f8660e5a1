#pragma once
// Great-circle distance and initial course on a sphere of radius 6371000 m. Angles in radians, longitudes
// positive east, latitudes positive north. Pure functions, safe from any thread.

inline constexpr double MyEarthRadius = 6371000.0;
inline constexpr double MyRadiansToDegrees = 57.29577951308232;
inline constexpr double MyDegreesToRadians = 0.017453292519943295;

// Haversine distance in metres.
double MyGeodeticDistance(double lat1, double lon1, double lat2, double lon2);

// Initial course from point 1 to point 2, radians clockwise from north, in [0, 2π).
// Legs along a parallel answer due east or west, legs along a meridian due north or south; identical points
// answer 0 and write a diagnostic.
double MyAzimuth(double lat1, double lon1, double lat2, double lon2);
