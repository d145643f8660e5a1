/*
 * Writes the tab order as single steps from one field name to the next, first the closed cycle,
 * then the side path.
 */
#include "MyFormLayoutVKS.h"

void MyFormLayoutVKS::constructTabOrder(int32_t boundaryLine, int32_t lastLine, const QString& boundaryName,
                                        const QStringList& fuelInputs)
{
    setNameChain({MyNameDepartureNameLeft, MyNameBaseFactorLeft, MyNameDestinationNameLeft,
                  MyNameDestinationAltitudeLeft, at(MyTagZoneName, 0)});
    for (int32_t z = 0; z <= 6; ++z) {
        setName(at(MyTagZoneName, z), at(MyTagZoneFreq, z));
        setName(at(MyTagZoneFreq, z), z < 6 ? at(MyTagZoneName, z + 1) : at(MyTagCheckpointName, 0));
    }
    // The last line has no leg after it, so the loop stops one short: with lastLine 20 the final
    // pass links altitude 19 to name 20.
    for (int32_t i = 0; i <= lastLine - 1; ++i) {
        setName(at(MyTagCheckpointName, i), at(MyTagLegAltitude, i));
        setName(at(MyTagLegAltitude, i), at(MyTagCheckpointName, i + 1));
    }
    setName(at(MyTagCheckpointName, lastLine), MyNameDepartureNameLeft);

    setNameChain(QStringList {MyNameDepartureNameRight, MyNameBaseFactorRight, MyNameDestinationNameRight,
                              MyNameDestinationAltitudeRight}
                 + fuelInputs + QStringList {at(MyTagZoneName, 7)});
    for (int32_t z = 7; z <= 13; ++z) {
        setName(at(MyTagZoneName, z), at(MyTagZoneFreq, z));
        setName(at(MyTagZoneFreq, z), z < 13 ? at(MyTagZoneName, z + 1) : boundaryName);
    }
    setName(boundaryName, at(MyTagLegAltitude, boundaryLine));
}
