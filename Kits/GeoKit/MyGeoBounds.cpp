/*
 * Grows, tests and prints latitude and longitude boxes as plain values, without shared state.
 */
#include "MyGeoBounds.h"

#include "MyAngleText.h"
#include "MyLocalizedString.h"

#include <QStringList>

#include <algorithm>

// The current limit must stay the first argument of each call, or a NaN would replace it.
MyGeoBounds MyExtendGeoBounds(double latitude, double longitude, MyGeoBounds bounds)
{
    // std::min/max return their first argument when the comparison involves a NaN.
    return {std::min(bounds.minlat, latitude), std::max(bounds.maxlat, latitude),
            std::min(bounds.minlon, longitude), std::max(bounds.maxlon, longitude)};
}

// Plain comparisons without wrapping at the date line; the empty box's inverted limits hold no
// point.
bool MyLatitudeLongitudeInGeoBounds(double latitude, double longitude, MyGeoBounds bounds)
{
    return bounds.minlat <= latitude && latitude <= bounds.maxlat && bounds.minlon <= longitude
        && longitude <= bounds.maxlon;
}

QString MyStringFromGeoBounds(MyGeoBounds bounds)
{
    QStringList angles;
    // The order follows the placeholders below, not the fields of the struct; the first flag is
    // true for the longitudes.
    angles << MyStringFromRadians(false, false, bounds.minlat) << MyStringFromRadians(true, false, bounds.minlon)
           << MyStringFromRadians(false, false, bounds.maxlat) << MyStringFromRadians(true, false, bounds.maxlon);
    return MyFormatWithObjects(QStringLiteral("minlat=%@, minlon=%@, maxlat=%@, maxlon=%@"), angles);
}
