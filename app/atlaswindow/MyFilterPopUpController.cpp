/*
 * Translates between the pop-up's indexes and the filter values, and rebuilds the route entries
 * from the document's flight data. Index 0 is value 1, indexes 2 to 4 are their own values, and 6
 * onwards are value 5 with a route. Route entries stand in the same order as _routeArray, so an
 * index finds its route by subtraction; the two must be changed together. The action is sent for
 * the user's choices and when a selected route has disappeared.
 */
#include "MyFilterPopUpController.h"

#include "AtlasWindowLog.h"
#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyRoute.h"

#include <algorithm>

MyFilterPopUpController::MyFilterPopUpController(QObject* parent)
    : QObject(parent)
{
}

void MyFilterPopUpController::setPopUpButton(QComboBox* popUpButton)
{
    _outletPopUpButton = popUpButton;
    // activated is emitted for the user's choices only, not for setCurrentIndex, so selectItem can
    // set the entry without sending the action.
    connect(popUpButton, &QComboBox::activated, this, [this] { emit action(); });
}

void MyFilterPopUpController::setDocument(MyDocument* document)
{
    // Routes changed within the same document are not noticed here; that takes a call to
    // reloadDocument.
    if (_document == document)
        return;
    _document = document;
    reloadDocument();
}

void MyFilterPopUpController::reloadDocument()
{
    // The route is held through the rebuild, so that it can be found again if it is still listed.
    const int item = selectedItem();
    const std::shared_ptr<MyRoute> route = selectedRoute();

    // The selection is read before this point because selectedRoute looks in this array, and
    // removing entries can move the pop-up's index.
    _routeArray.clear();
    if (_document && _document->flightData())
        _routeArray = _document->flightData()->routeArray();

    QComboBox* popUp = _outletPopUpButton;
    if (!popUp)
        return;
    // Keeps indexes 0 to 4 and removes the rest from the end: the routes, then the separator at 5.
    while (popUp->count() > kFirstRouteIndex - 1)
        popUp->removeItem(popUp->count() - 1);
    if (!_routeArray.empty()) {
        // The separator takes index 5, which puts the first route at 6, where selectedRoute
        // expects it.
        popUp->insertSeparator(kFirstRouteIndex - 1);
        for (const std::shared_ptr<MyRoute>& entry : _routeArray)
            popUp->addItem(entry->title());
    }
    selectItem(item, route);
}

int MyFilterPopUpController::selectedItem() const
{
    const int index = _outletPopUpButton ? _outletPopUpButton->currentIndex() : -1;
    switch (index) {
    case kRegulatoryIndex:
        return 1;
    case kAllChartsIndex:
    case kAroundHome60Index:
    case kAroundHome120Index:
        return index;
    // Besides the routes, this catches -1 (no pop-up or no selection) and the separators at 1 and
    // 5, which are logged.
    default:
        if (index >= kFirstRouteIndex)
            return 5;
        MyLog(lcAtlasWindow, "%s unexpected index %d", "-[MyFilterPopUpController selectedItem]", index);
        return 1;
    }
}

std::shared_ptr<MyRoute> MyFilterPopUpController::selectedRoute() const
{
    const int index = _outletPopUpButton ? _outletPopUpButton->currentIndex() : -1;
    const int position = index - kFirstRouteIndex;
    // The sign is tested before the cast, which would turn a negative position into a huge one.
    // Index 7 gives position 1, the second route.
    return position >= 0 && size_t(position) < _routeArray.size() ? _routeArray[size_t(position)] : nullptr;
}

void MyFilterPopUpController::selectItem(int item, const std::shared_ptr<MyRoute>& route)
{
    QComboBox* popUp = _outletPopUpButton;
    if (!popUp)
        return;
    switch (item) {
    case 2:
    case 3:
    case 4:
        popUp->setCurrentIndex(item);
        break;
    case 5: {
        const auto found = std::find(_routeArray.begin(), _routeArray.end(), route);
        // Routes are matched by object, not by title, so a route recreated under the same title
        // counts as gone.
        if (route && found != _routeArray.end()) {
            popUp->setCurrentIndex(kFirstRouteIndex + int(found - _routeArray.begin()));
        } else {
            popUp->setCurrentIndex(kAllChartsIndex);
            // The filter has changed without the user, so the action is sent by hand.
            emit action();
        }
        break;
    }
    // Value 1, and any value that is not a filter.
    default:
        popUp->setCurrentIndex(kRegulatoryIndex);
        break;
    }
}
