/*
 * Offers and opens the atlas for the airport held in the pick result. Hovering sets the cursor,
 * the highlight and a footer message, and leaving takes all three back. The start of the gesture
 * opens the window by ICAO code, and the later steps have nothing left to do or undo.
 */
#include "MyGoToAtlasInteraction.h"

#include "MyAirportRecord.h"
#include "MyAppDel.h"
#include "MyLocalizedString.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyPickResultLayer.h"

// The kind has to be tested first, since the static_cast checks nothing itself. The dynamic_cast
// then gives null for a navaid that is not an airport, and the callers handle null.
const MyAirportRecord* MyGoToAtlasInteraction::airport() const
{
    if (!_pickResult || _pickResult->kind() != MyPickResult::NavAid)
        return nullptr;
    return dynamic_cast<const MyAirportRecord*>(
        static_cast<const MyNavAidPickResult&>(*_pickResult).navAidRecord().get());
}

void MyGoToAtlasInteraction::mapViewMouseEntered(MyMapViewV2& view)
{
    view.setCursor(Qt::PointingHandCursor);
    mapViewMouseMoved(view);
}

void MyGoToAtlasInteraction::mapViewMouseMoved(MyMapViewV2&)
{
    if (const auto& highlight = mapViewController()->pickResultLayer())
        highlight->setPickResult(_pickResult);
    const MyAirportRecord* record = airport();
    mapViewController()->updateFooterLabelWithMessage(
        MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-show-airport-in-atlas")),
                            {record ? record->shortName() : QString()}));
}

void MyGoToAtlasInteraction::mapViewMouseLeaved(MyMapViewV2& view)
{
    if (const auto& highlight = mapViewController()->pickResultLayer())
        highlight->setPickResult(nullptr);
    mapViewController()->updateFooterLabelWithMessage(QString());
    view.setCursor(Qt::ArrowCursor);
}

void MyGoToAtlasInteraction::mapViewDidStart(MyMapViewV2&)
{
    if (const MyAirportRecord* record = airport(); record && MyAppDel)
        MyAppDel->showAtlasWindowAndDisplayItemWithCode(record->icaoCode());
}

void MyGoToAtlasInteraction::mapViewDidUpdate(MyMapViewV2&) {}
void MyGoToAtlasInteraction::mapViewDidEnd(MyMapViewV2&) {}
void MyGoToAtlasInteraction::mapViewDidCancel(MyMapViewV2&) {}
