/*
 * Supplies the shared form layout with the values that make up the knots variant: ground speed in
 * knots, leg and checkpoint distances in nautical miles.
 */
#include "MyFormLayoutVKSv3_kn.h"

namespace {

constexpr MyFormLayoutVKSv3::Variant knotsVariant {
    .identifier = "llid.vksv3.kn",
    .title = "Modele VKSv3 (kn)",
    .speedLabelId = "form-label-gs-kn",
    .speedTag = &MyTagGroundSpeedKn,
    .legDistanceLabelId = "form-label-leg-distance-nm",
    .legDistanceTag = &MyTagLegDistanceNm,
    .checkpointDistanceTag = &MyTagCheckpointDistanceNm};

} // namespace

MyFormLayoutVKSv3_kn::MyFormLayoutVKSv3_kn()
    : MyFormLayoutVKSv3(knotsVariant)
{
}
