/*
 * Gives version 3 its kilometre model by passing a variant to the base constructor.
 */
#include "MyFormLayoutVKSv3_km.h"

namespace {

// Titles and tags must change together, or a title would name the wrong unit.
constexpr MyFormLayoutVKSv3::Variant kilometresVariant {
    .identifier = "llid.vksv3.km",
    .title = "Modele VKSv3 (km)",
    .speedLabelId = "form-label-gs-kmh",
    .speedTag = &MyTagGroundSpeedKmh,
    .legDistanceLabelId = "form-label-leg-distance-km",
    .legDistanceTag = &MyTagLegDistanceKm,
    .checkpointDistanceTag = &MyTagCheckpointDistanceKm};

} // namespace

MyFormLayoutVKSv3_km::MyFormLayoutVKSv3_km()
    : MyFormLayoutVKSv3(kilometresVariant)
{
}
