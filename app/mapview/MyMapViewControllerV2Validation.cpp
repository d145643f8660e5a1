// The map view controller's validation of menu items, toolbar items and the toolbar's tool selector.
#include "MyMapViewControllerV2.h"

#include "MapViewLog.h"
#include "MyAppDel.h"
#include "MyAutoModeController.h"
#include "MyCommandRouter.h"
#include "MyCreateModeController.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyLocalizedString.h"
#include "MyRoute.h"
#include "MyToolbarSegmentedControl.h"
#include "MyZoomModeController.h"

#include <QAction>
#include <algorithm>

// --- Validation ---

bool MyMapViewControllerV2::validateMenuItem(QAction* item)
{
    // During a press every item is disabled, and its check mark and title stay as they were,
    // because the gesture's state is not final yet.
    if (_outletMapView && _outletMapView->mouseDownEvent())
        return false;
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    const MyMapViewDelegate* tool = _outletMapView ? _outletMapView->delegate() : nullptr;
    // Only a checkable action shows a check mark, so the item is made checkable before its state
    // is set.
    auto setState = [item](bool on) {
        item->setCheckable(true);
        item->setChecked(on);
    };
    if (command == "actionActivateSelectionTool") {
        setState(tool == _autoModeController.get());
        return true;
    }
    if (command == "actionActivateDrawTool") {
        setState(tool == _createModeController.get());
        return true;
    }
    if (command == "actionActivateZoomTool") {
        setState(tool == _zoomModeController.get());
        return true;
    }
    // "actionColor" has 11 characters, so a size of 12 leaves exactly one at index 11:
    // "actionColor3" gives '3' - '0' = 3. A longer name falls through to validateAction.
    if (command.startsWith("actionColor") && command.size() == 12) {
        const int index = command.at(11) - '0';
        setState(_flightDataLayer && _flightDataLayer->selectedColor() == index);
        // The colour's check mark is set even when the item is disabled; it is enabled only with
        // at least one selected waypoint.
        return _flightDataLayer && !_flightDataLayer->selectedWayPointArray().empty();
    }
    if (command == "actionShowHideRoute") {
        // The route is looked up from the item itself, as the command name is the same for each
        // route. Without a route the item is unchecked but stays enabled.
        const std::shared_ptr<MyRoute> route = MyAppDel ? MyAppDel->routeForShowHideRouteMenuItem(item) : nullptr;
        setState(route && !route->isHidden());
        return true;
    }
    if (command == "actionToggleSnapping") {
        // The title names what choosing the item will do, so it is the opposite of the present
        // state: with snapping on it offers to disable it.
        item->setText(MyLocalizedString(_snapEnabled ? QStringLiteral("menu-item-title-disable-snapping")
                                                     : QStringLiteral("menu-item-title-enable-snapping")));
        return true;
    }
    return validateAction(command);
}

// Toolbar items are recognised by identity and mapped to command names, so that validateAction
// holds their rules together with those of the menus. Any other item is enabled.
bool MyMapViewControllerV2::validateToolbarItem(QAction* item)
{
    if (!_outletToolbar || !item)
        return true;
    if (item == _outletToolbar->nameToolbarItem())
        return validateAction("actionNameChanged");
    if (item == _outletToolbar->latitudeToolbarItem())
        return validateAction("actionLatitudeChanged");
    if (item == _outletToolbar->longitudeToolbarItem())
        return validateAction("actionLongitudeChanged");
    return true;
}

// Reads the tool back from the view instead of being told it, so it can be called after any
// change. Without a toolbar or a view it does nothing.
void MyMapViewControllerV2::validateToolbarItems()
{
    MyToolbarSegmentedControl* control = _outletToolbar ? _outletToolbar->toolSegmentedControl() : nullptr;
    if (control && _outletMapView)
        control->setSelectedSegment(segmentFromModeController(_outletMapView->delegate()));
}

// Enabling rules by command name. A name without a rule is logged and enabled, so a new command
// needs a rule here even if it can always run.
bool MyMapViewControllerV2::validateAction(const QByteArray& action) const
{
    const MyFlightDataLayer* layer = _flightDataLayer.get();
    const size_t selected = layer ? layer->selectedWayPointArray().size() : 0;
    if (action == "deleteSelection")
        return layer && layer->deletableCount() > 0;
    // False once everything selectable is selected, such as 5 of 5, and also when there is nothing
    // to select, 0 of 0.
    if (action == "selectAll")
        return layer && int(selected) < layer->selectableWayPointCount();
    // Exact comparison works because the zoom commands store the literal 1.0f, not a computed
    // value near it.
    if (action == "actionZoomToActualSize")
        return _zoomLevel != 1.0f;
    // When no fit can be computed, zoomLevelToFit returns the current level, so the command is
    // disabled.
    if (action == "actionZoomToFit")
        return _zoomLevel != zoomLevelToFit();
    if (action == "actionZoomIn")
        return _zoomLevel < 1.0f;
    if (action == "actionZoomOut" || action == "actionShowNewRouteWindow" || action == "actionGoogleMap"
        || action == "actionGoto")
        return true;
    // These fields show and edit one waypoint, so none and several selected both disable them.
    if (action == "actionNameChanged" || action == "actionLatitudeChanged" || action == "actionLongitudeChanged")
        return selected == 1;
    if (action == "actionHide")
        return selected > 0;
    if (action == "actionHideOthers") {
        if (!layer)
            return false;
        const size_t routes = layer->selectedRouteSet().size();
        const auto& all = layer->flightData()->routeArray();
        const size_t visible = size_t(std::count_if(all.begin(), all.end(), [](const auto& r) { return !r->isHidden(); }));
        // Some visible route must be left to hide: 1 selected of 3 visible gives true, 3 of 3
        // gives false.
        return routes >= 1 && routes < visible;
    }
    if (action == "actionShowAll") {
        // Asks the document, not the layer, so hidden routes can be shown again without a flight
        // data layer.
        const MyFlightData* flightData = _outletDocument ? _outletDocument->flightData().get() : nullptr;
        return flightData && flightData->numberOfHiddenRoutes() > 0;
    }
    MyLog(lcMapView, "%s unexpected action %s", "-[MyMapViewControllerV2 validateAction:]", action.constData());
    return true;
}
