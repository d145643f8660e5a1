/*
 * Turns nautical miles into layer pixels by projecting two points that differ only in longitude,
 * in radians: 4 NM are 4/60 of a degree, about 0.00116, and their distance is the result.
 */
#include "MyGeoLayerAdditions.h"

#include "MapViewLog.h"
#include "MyGeoLayer.h"
#include "MyGeometry.h"

#include <numbers>

float MyGeoLayerAdditions::convertNmToPixel(const MyGeoLayer& layer, float nm)
{
    const QPointF origin(0, 0);
    double latitude = 0;
    double longitude = 0;
    QPointF east;
    if (!layer.convertPointToLatitudeLongitude(origin, latitude, longitude)
        || !layer.convertLatitudeLongitudeToPoint(latitude, longitude + nm / 60.0 * std::numbers::pi / 180.0, east)) {
        MyLog(lcMapView, "%s failed to convert %f NM", "-[MyGeoLayer(MyGeoLayerAdditions) convertNmToPixel:]", nm);
        return 10;
    }
    return MyPointDistance(origin, east);
}
