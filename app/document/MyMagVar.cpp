/*
 * Delegates to SGMagVar with altitude, date and model fixed, so only the position changes the
 * result.
 */
#include "MyMagVar.h"

#include "SGMagVar.h"

double MyMagVar(double latitude, double longitude)
{
    static const int64_t date = yymmdd_to_julian_days(7, 1, 1);
    constexpr int igrf2005 = 9;
    std::array<double, 6> field;
    return SGMagVar(latitude, longitude, 0.0, date, igrf2005, field);
}
