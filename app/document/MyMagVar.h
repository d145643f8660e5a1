#pragma once
// The magnetic variation that the navigation logs use: IGRF 2005 at sea level on 1 January 2007, a fixed date,
// so that a log prints the same magnetic tracks whenever it is made.

// Radians, positive when magnetic north lies east of true north; latitude and longitude in radians, geodetic.
double MyMagVar(double latitude, double longitude);
