#pragma once
// What the log forms of the system's own design (versions 1 to 3) share: the tab order. Tab cycles through the
// left header, the left radio zones and every line of both halves; the right header, the fuel inputs and the
// right zones form a side path that joins the cycle at the right half's first leg.
#include "MyFormLayoutModel.h"

class MyFormLayoutVKS : public MyFormLayoutModel {
protected:
    using MyFormLayoutModel::MyFormLayoutModel;

    // boundaryLine: the line printed in both halves, whose right-half field is named boundaryName; lastLine: the
    // last line of a page; fuelInputs: the fuel fields that the side path visits, in order.
    void constructTabOrder(int32_t boundaryLine, int32_t lastLine, const QString& boundaryName,
                           const QStringList& fuelInputs);
};
