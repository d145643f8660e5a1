// The map view controller's labels: the footer (what lies under the mouse), the status label (selection and route
// counts) and the toolbar's name, latitude and longitude fields, which show the selected waypoint.
#include "MyMapViewControllerV2.h"

#include "MyAirportRecord.h"
#include "MyAngleText.h"
#include "MyAppDel.h"
#include "MyAtlasStructure.h"
#include "MyCoordinateFormatter.h"
#include "MyEditInProgress.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyGeoScaleLayer.h"
#include "MyLocalizedString.h"
#include "MyWayPoint.h"

#include <QLineEdit>

namespace {

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// --- Conversions and labels ---

bool MyMapViewControllerV2::convertPoint(QPointF point, double& latitude, double& longitude) const
{
    // Without a scale layer the answer is false and both outputs keep their old values, so callers
    // must test the result before using them.
    return _scaleLayer && _scaleLayer->convertPointToLatitudeLongitude(point, latitude, longitude);
}

// The text begins with the position under the mouse; the kind of pick then decides what is
// appended. A null result clears the footer.
void MyMapViewControllerV2::updateFooterLabel(const MyPickResultPtr& pickResult)
{
    if (!pickResult) {
        updateFooterLabelWithMessage(QString());
        return;
    }
    // The flag tells the angle formatter which axis it has: false for latitude, true for
    // longitude.
    QString text = MyFormatWithObjects(QStringLiteral("%@ - %@"),
                                       {MyLocalizedStringFromRadians(false, pickResult->latitude()),
                                        MyLocalizedStringFromRadians(true, pickResult->longitude())});
    switch (pickResult->kind()) {
    case MyPickResult::Leg: {
        // The static casts in this switch rely on the kind alone, so a pick result must report the
        // kind that matches its class.
        const auto& leg = static_cast<const MyLegPickResult&>(*pickResult);
        text += MyFormatWithObjects(QStringLiteral(" - %@ -> %@"),
                                    {leg.prevWayPoint()->name(), leg.nextWayPoint()->name()});
        break;
    }
    case MyPickResult::WayPoint:
        text += MyFormatWithObjects(QStringLiteral(" - %@"), {pickResult->name()});
        break;
    case MyPickResult::NavAid: {
        const auto& record = static_cast<const MyNavAidPickResult&>(*pickResult).navAidRecord();
        // Airports share the kind of the other navigation aids and are told apart by the class of
        // their record. They show their short name, the others their full name.
        if (const auto* airport = dynamic_cast<const MyAirportRecord*>(record.get())) {
            const MyAtlasStructure* atlas = MyAppDel ? MyAppDel->atlasStructure() : nullptr;
            // The airport hint is added only when the atlas has an item for the airport's ICAO
            // code; with no atlas the name stands alone.
            if (atlas && atlas->itemWithCode(airport->icaoCode()))
                text += MyFormatWithObjects(QStringLiteral(" - %@ (%@)"),
                                            {airport->shortName(),
                                             MyLocalizedString(QStringLiteral("status-label-airport-info"))});
            else
                text += MyFormatWithObjects(QStringLiteral(" - %@"), {airport->shortName()});
        } else {
            text += MyFormatWithObjects(QStringLiteral(" - %@"), {record->name()});
        }
        break;
    }
    // Nothing to name here: the footer keeps the coordinates only.
    case MyPickResult::Axis:
    case MyPickResult::NoWhere:
        break;
    }
    updateFooterLabelWithMessage(text);
}

void MyMapViewControllerV2::updateFooterLabelWithMessage(const QString& message)
{
    if (_outletFooterLabel)
        _outletFooterLabel->setText(message);
}

QString MyMapViewControllerV2::selectionCountLabel() const
{
    const size_t count = _flightDataLayer ? _flightDataLayer->selectedWayPointArray().size() : 0;
    // The empty string tells updateSelectionLabel to show the route count without a separator.
    if (count == 0)
        return QString();
    if (count == 1)
        return MyLocalizedString(QStringLiteral("status-label-1-selected-point"));
    return MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-selected-point")), {number(int(count))});
}

// The total includes the hidden routes: five routes of which two are hidden fill the last text
// with 5 and 2, while five with one hidden use the text that takes only the 5.
QString MyMapViewControllerV2::routeCountLabel() const
{
    const MyFlightData* flightData = _outletDocument ? _outletDocument->flightData().get() : nullptr;
    const int n = flightData ? int(flightData->routeArray().size()) : 0;
    const int h = flightData ? flightData->numberOfHiddenRoutes() : 0;
    if (n == 0)
        return MyLocalizedString(QStringLiteral("status-label-no-route"));
    // Tested before the hidden counts, so that a single hidden route gets its own text and not the
    // plural one for one hidden route among several.
    if (n == 1)
        return MyLocalizedString(h == 0 ? QStringLiteral("status-label-1-route")
                                        : QStringLiteral("status-label-1-hidden-route"));
    if (h == 0)
        return MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-route")), {number(n)});
    if (h == 1)
        return MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-route-1-hidden")), {number(n)});
    return MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-route-m-hidden")),
                               {number(n), number(h)});
}

void MyMapViewControllerV2::updateSelectionLabel()
{
    if (_outletStatusLabel) {
        const QString selection = selectionCountLabel();
        const QString routes = routeCountLabel();
        _outletStatusLabel->setText(selection.isEmpty()
                                        ? routes
                                        : MyFormatWithObjects(QStringLiteral("%@, %@"), {selection, routes}));
    }
    // Runs even without a status label, because the toolbar's fields depend on the same selection.
    updateToolbarTextFields();
}

std::shared_ptr<MyWayPoint> MyMapViewControllerV2::singleSelectedWayPoint() const
{
    if (!_flightDataLayer || _flightDataLayer->selectedWayPointArray().size() != 1)
        return nullptr;
    return _flightDataLayer->selectedWayPointArray().front();
}

std::shared_ptr<MyWayPoint> MyMapViewControllerV2::toolbarWayPoint() const
{
    const std::shared_ptr<MyWayPoint> shown = _toolbarWayPoint.lock();
    // A waypoint that has gone, or no longer belongs to a route, cannot take the edit; the single
    // selected one, if there is one, takes its place.
    return shown && shown->route() ? shown : singleSelectedWayPoint();
}

// Typing in a field is for the waypoint it shows: before the fields show another one (a Go To, any change of the
// selection that the keyboard did not make), what is typed is entered for the one it was typed for.
void MyMapViewControllerV2::enterToolbarTyping()
{
    const MyEditInProgress* edit = MyEditInProgress::find(_outletToolbar);
    const auto* field = edit ? qobject_cast<const QLineEdit*>(edit->editor()) : nullptr;
    // Only a line edit inside the toolbar that is really being typed in counts; an edit in
    // progress elsewhere is left alone. The caller has already checked that the toolbar exists.
    if (field && _outletToolbar->isAncestorOf(field) && MyToolbar::isEditing(field) && _outletDocument)
        _outletDocument->enterEditInProgress();
}

void MyMapViewControllerV2::updateToolbarTextFields()
{
    if (!_outletToolbar)
        return;
    // This must come before the shown waypoint is replaced below, since the edit commands find
    // their target through it. Done later, the typing would go to the newly selected waypoint.
    if (singleSelectedWayPoint() != _toolbarWayPoint.lock())
        enterToolbarTyping();
    QLineEdit* name = _outletToolbar->nameTextField();
    QLineEdit* latitude = _outletToolbar->latitudeTextField();
    QLineEdit* longitude = _outletToolbar->longitudeTextField();
    // The selection is read again because entering the typing can run a job in the meantime.
    const std::shared_ptr<MyWayPoint> wayPoint = singleSelectedWayPoint();
    // Typing for another waypoint than the one now selected is dropped.
    const bool sameWayPoint = wayPoint && wayPoint == _toolbarWayPoint.lock();
    // Held weakly, so the fields do not keep a removed waypoint alive.
    _toolbarWayPoint = wayPoint;
    // Skips fields that already show the text, and a field being typed in for the same waypoint.
    // With no single selection the waypoint is never the same, so the fields are emptied even
    // during typing.
    auto show = [sameWayPoint](QLineEdit* field, const QString& text) {
        if (field && field->text() != text && !(sameWayPoint && MyToolbar::isEditing(field)))
            MyToolbar::showValue(field, text);
    };
    auto coordinateText = [](QLineEdit* field, double value) {
        const auto* formatter = field ? qobject_cast<const MyLatitudeFormatter*>(field->validator()) : nullptr;
        // A field without the expected formatter is shown empty.
        return formatter ? formatter->stringForObjectValue(value) : QString();
    };
    show(name, wayPoint ? wayPoint->name() : QString());
    show(latitude, wayPoint ? coordinateText(latitude, wayPoint->latitude()) : QString());
    show(longitude, wayPoint ? coordinateText(longitude, wayPoint->longitude()) : QString());
    // Sent on each refresh, even when no text changed, because the items' enabled state depends on
    // whether exactly one waypoint is selected.
    emit _outletToolbar->itemsNeedValidation();
}
