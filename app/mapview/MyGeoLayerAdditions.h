#pragma once
// What the map adds to every chart layer: the length in layer pixels of a number of nautical miles, the unit in
// which every route and highlight symbol is sized so that symbols follow the zoom.
class MyGeoLayer;

namespace MyGeoLayerAdditions {

// The distance from the layer point (0, 0) to the point nm/60 degrees further east on the same parallel. 10 after
// a diagnostic when either conversion fails.
float convertNmToPixel(const MyGeoLayer& layer, float nm);

} // namespace MyGeoLayerAdditions
