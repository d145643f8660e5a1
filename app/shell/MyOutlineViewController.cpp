/*
 * Builds the tree of outline items, answers the outline model's questions from it, and connects
 * the document's signals to the groups and the selection. The whole tree is made when the
 * document's nib has loaded; later signals rebuild the page items or show the selected one again.
 * A selection travels from the view's selectionChanged signal to the item's select(), and the
 * items reach the panes through the services further down. _rootItem owns the tree, and the other
 * item pointers only point into it. The document and the outline view have to be set before the
 * load signal arrives, or there is nothing to listen to and no model to fill.
 */
#include "MyOutlineViewController.h"

#include "MyChangeDocumentMaskJob.h"
#include "MyChangeFormLayoutJob.h"
#include "MyDataOutlineItem.h"
#include "MyDataViewController.h"
#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyGroupOutlineItem.h"
#include "MyInsertRouteJob.h"
#include "MyInsertWayPointJob.h"
#include "MyLocalizedString.h"
#include "MyLogPageOutlineItem.h"
#include "MyMapDatabase.h"
#include "MyMapEntry.h"
#include "MyMapStatusViewController.h"
#include "MyOutlineView.h"
#include "MyOutlineViewSetup.h"
#include "MyPageViewController.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyRoutePath.h"
#include "MyUndoManager.h"
#include "ShellLog.h"

#include <QHeaderView>
#include <QItemSelectionModel>

MyOutlineViewController::MyOutlineViewController(QObject* parent)
    : QObject(parent)
{
}

// The items go before the outline's model, which the view may still ask while it is taken down.
MyOutlineViewController::~MyOutlineViewController()
{
    // The model is a QObject child, deleted by the base destructor after the members, and so after
    // _rootItem and its items. A view without a model asks nothing in between. The QPointer is
    // null here when the view went first.
    if (_outletOutlineView)
        _outletOutlineView->setModel(nullptr);
}

void MyOutlineViewController::setOutlineView(MyOutlineView* outlineView)
{
    _outletOutlineView = outlineView;
    if (!outlineView)
        return;
    // Owned by this controller as its parent; the view only borrows it.
    _model = new MyOutlineViewModel(*this, this);
    outlineView->setModel(_model);
    outlineView->setShouldHideDisclosureTriangle([this](const QModelIndex& index) {
        return outlineViewShouldHideDisclosureTriangleForItem(_model->itemAtIndex(index));
    });
    // The name column alone takes the spare width. The calls for single sections follow setModel
    // because a header has no sections before its view has a model.
    outlineView->header()->setStretchLastSection(false);
    outlineView->header()->setSectionResizeMode(MyOutlineViewModel::NameColumn, QHeaderView::Stretch);
    outlineView->header()->setSectionResizeMode(MyOutlineViewModel::StateColumn, QHeaderView::ResizeToContents);
    // setModel gives the view a new selection model, so this connection has to come after it; one
    // made earlier would listen to the old selection model.
    connect(outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MyOutlineViewController::outlineViewSelectionDidChange);
}

void MyOutlineViewController::awakeFromNib()
{
    // The raw pointers refer to items that _rootItem owns, so they are cleared along with it.
    // Until documentDidLoadNib builds the tree, the methods here take a null page group as nothing
    // to do.
    _rootItem.reset();
    _mapGroupItem = _dataGroupItem = _pageGroupItem = nullptr;
    _builtinMapItem = nullptr;
    _routeTableDataItem = nullptr;
    // setDocument has to come before this call: without a document nothing is connected, and no
    // signal will build the tree.
    if (!_outletDocument)
        return;
    connect(_outletDocument, &MyDocument::documentDidLoadNib, this, &MyOutlineViewController::documentDidLoadNib);
    connect(_outletDocument, &MyDocument::documentDidLoadFlightData, this,
            &MyOutlineViewController::documentDidLoadFlightData);
    connect(_outletDocument, &MyDocument::documentDidChangeFormLayout, this,
            &MyOutlineViewController::documentDidChangeFormLayout);
    connect(_outletDocument, &MyDocument::editJobDidRun, this, &MyOutlineViewController::editJobDidRun);
}

MyOutlineItem* MyOutlineViewController::routeTableDataItem()
{
    return _routeTableDataItem;
}

// Needs _rootItem to exist. The root's child array keeps the group alive, so the pointer returned
// is borrowed; groups appear in the order in which they are made.
MyGroupOutlineItem* MyOutlineViewController::makeGroup(const char* nameKey, bool hideDisclosureTriangle)
{
    auto group = std::make_shared<MyGroupOutlineItem>(this);
    group->setName(MyLocalizedString(QString::fromLatin1(nameKey)));
    group->setShouldHideDisclosureTriangle(hideDisclosureTriangle);
    _rootItem->childArray().push_back(group);
    return group.get();
}

void MyOutlineViewController::constructOutlineItems()
{
    // The root has no row of its own: the model passes a null item for it, and the outline
    // questions below put _rootItem in its place.
    _rootItem = std::make_unique<MyGroupOutlineItem>(this);
    _mapGroupItem = makeGroup("group-item-label-maps", true);
    const MyMapDatabase& maps = MyMapDatabase::sharedMapDatabase();
    for (const std::shared_ptr<MyMapEntry>& entry : {maps.builtinMapEntry(), maps.ignVFRECWMapEntry(),
                                                     maps.cartabossyMapEntry(), maps.swissICAOMapEntry()}) {
        auto item = std::make_shared<MyMapOutlineItem>(this, this);
        item->setMapEntry(entry);
        _mapGroupItem->childArray().push_back(item);
        // The built-in map comes first in the list, so the first item made is the one remembered,
        // and documentDidLoadNib selects it.
        if (!_builtinMapItem)
            _builtinMapItem = item.get();
    }
    _dataGroupItem = makeGroup("group-item-label-data", true);
    // The outlet is read when the item runs this closure, not when it is made, so a data view
    // controller set later is still found.
    auto data = std::make_shared<MyDataOutlineItem>(this, [this] {
        if (_outletDataViewController)
            _outletDataViewController->setup();
    });
    _routeTableDataItem = data.get();
    _dataGroupItem->childArray().push_back(data);
    _pageGroupItem = makeGroup("group-item-label-pages", false);
    // Last, because it returns at once while _pageGroupItem is null. Flight data that is already
    // loaded gets its pages here.
    constructPageItems();
}

namespace {

// One log page that the flight data calls for: a route seen in one direction, and the page's index.
struct PageKey {
    std::shared_ptr<MyRoute> route;
    // 0 is forward and 1 is return, as pageKeysOf produces them.
    int32_t direction;
    // Counts from 0 within one route and direction.
    int32_t index;
};

// Routes are compared by identity: another route object with equal contents does not match. An
// item that is no log page, or one without a route path, matches no key.
bool isPageOf(const MyOutlineItem* item, const PageKey& key)
{
    const auto* page = qobject_cast<const MyLogPageOutlineItem*>(item);
    return page && page->routePath() && page->routePath()->route() == key.route
        && page->routePath()->direction() == key.direction && page->routePageIndex() == key.index;
}

// Route by route, the forward pages then the return pages that the route's log mask asks for, as many as the
// document's form layout needs for the route's waypoints.
std::vector<PageKey> pageKeysOf(MyDocument* document)
{
    std::vector<PageKey> keys;
    const std::shared_ptr<MyFlightData> flightData = document ? document->flightData() : nullptr;
    const MyFormLayout* formLayout = document ? document->formLayout() : nullptr;
    // No document, flight data or form layout means no keys, so the Pages group is emptied rather
    // than left with old pages.
    if (!flightData || !formLayout)
        return keys;
    for (const std::shared_ptr<MyRoute>& route : flightData->routeArray()) {
        for (int32_t direction : {0, 1}) {
            if (!(route->associatedDocuments() & (direction == 0 ? MyRoute::ForwardLogMask : MyRoute::BackwardLogMask)))
                continue;
            // Each direction is counted by itself. A route with both mask bits that needs two
            // pages each way gives (direction, index) = (0,0), (0,1), (1,0), (1,1). A count of 0
            // adds nothing.
            const int32_t count = formLayout->pageCountForWayPointCount(MyRoutePath(route, direction).numberOfWayPoints());
            for (int32_t index = 0; index < count; ++index)
                keys.push_back({route, direction, index});
        }
    }
    return keys;
}

} // namespace

// Page items of routes that stay are kept (the same objects, in their new places); the page view then shows no
// page, even when its page was kept.
void MyOutlineViewController::constructPageItems()
{
    // The groups do not exist until the nib has loaded, but flight data can arrive earlier;
    // constructOutlineItems calls this again once they do.
    if (!_pageGroupItem)
        return;
    // A copy of the shared pointers, not a reference: it keeps the old items alive through the
    // clear() below, both for reuse and for the page view, which may still show one of them until
    // the end of this method.
    const MyGroupOutlineItem::ChildArray kept = _pageGroupItem->childArray();
    // The model counts the children that go, so it has to be told while they are still in the
    // array, and told again once they are gone.
    if (_model)
        _model->willRemoveAllChildren(_pageGroupItem);
    _pageGroupItem->childArray().clear();
    if (_model)
        _model->didRemoveAllChildren();

    MyGroupOutlineItem::ChildArray pages;
    std::shared_ptr<MyRoutePath> routePath;
    for (const PageKey& key : pageKeysOf(_outletDocument)) {
        std::shared_ptr<MyOutlineItem> page;
        for (const std::shared_ptr<MyOutlineItem>& child : kept) {
            if (isPageOf(child.get(), key)) {
                page = child;
                break;
            }
        }
        if (!page) {
            // Keys come grouped by route and direction, so new pages in a row share one path, and
            // a new path is made only when the route or direction changes. For new pages (0,0),
            // (0,1), (1,0) of one route, two paths are made. A kept page keeps the path it has.
            if (!routePath || routePath->route() != key.route || routePath->direction() != key.direction)
                routePath = std::make_shared<MyRoutePath>(key.route, key.direction);
            auto logPage = std::make_shared<MyLogPageOutlineItem>(this, _outletDocument);
            logPage->setRoutePath(routePath);
            logPage->setRoutePageIndex(key.index);
            page = logPage;
        }
        pages.push_back(page);
    }
    // The new pages are gathered aside first, because the model needs their number while the group
    // is still empty.
    if (_model)
        _model->willInsertChildren(_pageGroupItem, int(pages.size()));
    _pageGroupItem->childArray() = std::move(pages);
    if (_model)
        _model->didInsertChildren();
    // Before the pages that were not kept go.
    if (_outletPageViewController)
        _outletPageViewController->setOutlineItem(nullptr);
}

// Compares the keys wanted now with the items present, place by place, and changes nothing. A
// different order is a mismatch too. Before the tree is built the answer is true, so that
// rebuildPageItemsIfNeeded leaves the missing group alone.
bool MyOutlineViewController::pageItemsMatchFlightData() const
{
    if (!_pageGroupItem)
        return true;
    const std::vector<PageKey> keys = pageKeysOf(_outletDocument);
    const MyGroupOutlineItem::ChildArray& children = _pageGroupItem->childArray();
    // Equal sizes let the loop below use one index for both lists.
    if (keys.size() != children.size())
        return false;
    for (size_t i = 0; i < keys.size(); ++i)
        if (!isPageOf(children[i].get(), keys[i]))
            return false;
    return true;
}

// A change of form layout or of a route's waypoints can change the number of pages that a route needs: the Pages
// group follows, so that every leg is shown and printed. The page that was selected is selected again when it
// stays. False when the Pages group was in step already.
bool MyOutlineViewController::rebuildPageItemsIfNeeded()
{
    if (pageItemsMatchFlightData())
        return false;
    // Read before the rebuild, because removing the page rows also takes away the selection of a
    // page. When a map or the route data is selected, no child matches below and that selection
    // stays.
    MyOutlineItem* const selected = selectedItem();
    // Alive until the end, so that no new item takes the address of the one that was selected.
    const MyGroupOutlineItem::ChildArray before = _pageGroupItem->childArray();
    constructPageItems();
    // Expands the group, which has to happen before selectItem: that method does nothing for a row
    // inside a collapsed group.
    reloadPageGroup();
    for (const std::shared_ptr<MyOutlineItem>& child : _pageGroupItem->childArray())
        if (child.get() == selected)
            selectItem(selected);
    return true;
}

void MyOutlineViewController::reloadPageGroup()
{
    if (_model && _pageGroupItem)
        _model->reloadItem(_pageGroupItem, true);
    // Opens the group even when the user had collapsed it. _model is not checked here because
    // setOutlineView sets it together with the view.
    if (_outletOutlineView && _pageGroupItem)
        _outletOutlineView->expand(_model->indexOfItem(_pageGroupItem));
    sizeColumnsToFit();
}

void MyOutlineViewController::sizeColumnsToFit()
{
    if (_outletOutlineView)
        _outletOutlineView->resizeColumnToContents(MyOutlineViewModel::StateColumn);
}

void MyOutlineViewController::documentDidLoadNib()
{
    // The order matters: the reset makes the view read the new tree and forget which groups were
    // open, expandAll opens them, and only then can selectItem reach the row.
    constructOutlineItems();
    if (_model)
        _model->reloadData();
    if (_outletOutlineView)
        _outletOutlineView->expandAll();
    sizeColumnsToFit();
    selectItem(_builtinMapItem);
}

void MyOutlineViewController::documentDidLoadFlightData()
{
    // Rebuilt without asking whether the pages still match. A page that was selected is not
    // selected again here, unlike in rebuildPageItemsIfNeeded.
    constructPageItems();
    reloadPageGroup();
}

void MyOutlineViewController::documentDidChangeFormLayout()
{
    // After a rebuild, a selected page that stayed has been selected again and so has shown
    // itself. With the same pages the selection does not change, and the page has to be told to
    // show itself in the new layout.
    if (rebuildPageItemsIfNeeded())
        return;
    if (auto* page = qobject_cast<MyLogPageOutlineItem*>(selectedItem()))
        page->select();
}

void MyOutlineViewController::editJobDidRun(const std::shared_ptr<MyEditJob>& job)
{
    MyEditJob* j = job.get();
    if (dynamic_cast<MyRenameWayPointJob*>(j) || dynamic_cast<MyInsertWayPointJob*>(j)
        || dynamic_cast<MyRemoveWayPointJob*>(j)) {
        // A waypoint more or less may leave the page count as it was, and a rename changes no
        // count. The items then stay, and only their rows are announced as changed.
        if (!rebuildPageItemsIfNeeded())
            reloadPageGroup();
    } else if (dynamic_cast<MyInsertRouteJob*>(j) || dynamic_cast<MyRemoveRouteJob*>(j)
               || dynamic_cast<MyChangeDocumentMaskJob*>(j)) {
        // These jobs change which routes or directions have pages, so the group is rebuilt
        // outright.
        constructPageItems();
        reloadPageGroup();
    } else if (dynamic_cast<MyChangeFormLayoutJob*>(j)) {
        const MyUndoManager* undo = _outletDocument ? _outletDocument->undoManager() : nullptr;
        auto* creator = qobject_cast<MyOutlineItem*>(j->creator());
        // Undo and redo bring forward the item from which the job came, so that the user sees what
        // changed; a first run leaves the selection alone. A creator that has no row any more is
        // ignored by selectItem.
        if (undo && (undo->isUndoing() || undo->isRedoing()) && creator && creator != selectedItem())
            selectItem(creator);
    }
}

MyOutlineItem* MyOutlineViewController::selectedItem() const
{
    if (!_outletOutlineView || !_model)
        return nullptr;
    // The view selects whole rows, one at a time, so the first is the only one.
    const QModelIndexList rows = _outletOutlineView->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : _model->itemAtIndex(rows.first());
}

void MyOutlineViewController::outlineViewSelectionDidChange()
{
    // An empty selection, as when the page rows are removed, sets up no pane.
    if (MyOutlineItem* item = selectedItem())
        item->select();
}

void MyOutlineViewController::selectItem(MyOutlineItem* item)
{
    if (!_outletOutlineView || !_model)
        return;
    // Invalid for null and for an item that is not in the tree.
    const QModelIndex row = _model->indexOfItem(item);
    if (!row.isValid())
        return;
    for (QModelIndex group = row.parent(); group.isValid(); group = group.parent())
        if (!_outletOutlineView->isExpanded(group))
            return;
    QItemSelectionModel* selection = _outletOutlineView->selectionModel();
    // Selected already: the item shows itself again (a restored map position takes effect).
    if (selection->isRowSelected(row.row(), row.parent()) && selection->selectedRows().size() == 1) {
        // An unchanged selection emits no selectionChanged, so the item is called directly.
        item->select();
        return;
    }
    // Rows extends the selection over all columns, which selectedRows() requires of a row it
    // reports. The change signal then leads to select() through outlineViewSelectionDidChange.
    selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    _outletOutlineView->scrollTo(row);
}

// Depth first, in display order; the first map with exactly this name wins. A child that is
// neither map nor group is logged and passed over.
MyMapOutlineItem* MyOutlineViewController::searchForMapItem(const QString& name, MyGroupOutlineItem* group)
{
    if (!group)
        return nullptr;
    for (const std::shared_ptr<MyOutlineItem>& child : group->childArray()) {
        if (auto* map = qobject_cast<MyMapOutlineItem*>(child.get())) {
            if (map->name() == name)
                return map;
        } else if (auto* subgroup = qobject_cast<MyGroupOutlineItem*>(child.get())) {
            if (MyMapOutlineItem* found = searchForMapItem(name, subgroup))
                return found;
        } else {
            MyLog(lcShell, "%s ignored unexpected class of outline item",
                  "-[MyOutlineViewController searchForMapItem:fromGroup:]");
        }
    }
    return nullptr;
}

MyOutlineItem* MyOutlineViewController::searchForMapItem(const QString& name)
{
    return searchForMapItem(name, _mapGroupItem);
}

void MyOutlineViewController::setCachedMapPosition(MyOutlineItem* mapItem, double centerLatitude,
                                                   double centerLongitude, float zoomLevel)
{
    auto* map = qobject_cast<MyMapOutlineItem*>(mapItem);
    if (!map)
        return;
    // Only the cached values change here. To make them show, call selectItem afterwards, which has
    // the item show itself even if it is selected already.
    map->setCachedCenterLatitude(centerLatitude);
    map->setCachedCenterLongitude(centerLongitude);
    map->setCachedZoomLevel(zoomLevel);
}

void MyOutlineViewController::selectRouteWithIndex(int32_t index)
{
    if (_outletDataViewController)
        _outletDataViewController->selectRouteWithIndex(index);
}

// Lists the group's children whatever their class, while the const overload keeps page items only.
// Both hand out borrowed pointers, which the next constructPageItems can leave dangling for pages
// that are not kept.
QList<MyOutlineItem*> MyOutlineViewController::pageItems()
{
    QList<MyOutlineItem*> items;
    if (_pageGroupItem)
        for (const std::shared_ptr<MyOutlineItem>& child : _pageGroupItem->childArray())
            items.append(child.get());
    return items;
}

QList<MyPageOutlineItem*> MyOutlineViewController::pageItems() const
{
    QList<MyPageOutlineItem*> items;
    if (_pageGroupItem)
        for (const std::shared_ptr<MyOutlineItem>& child : _pageGroupItem->childArray())
            if (auto* page = qobject_cast<MyPageOutlineItem*>(child.get()))
                items.append(page);
    return items;
}

// The map view's state; before it has shown any chart, the selected item's chart at its cached centre and zoom.
std::shared_ptr<MyOutlineViewSetup> MyOutlineViewController::currentSetup()
{
    MyOutlineItem* item = selectedItem();
    if (auto* map = qobject_cast<MyMapOutlineItem*>(item)) {
        if (std::shared_ptr<MyMapOutlineViewSetup> setup =
                _outletMapViewController ? _outletMapViewController->currentSetup() : nullptr)
            return setup;
        return std::make_shared<MyMapOutlineViewSetup>(map->name(), map->cachedCenterLatitude(),
                                                       map->cachedCenterLongitude(), map->cachedZoomLevel());
    }
    if (qobject_cast<MyDataOutlineItem*>(item) && _outletDataViewController)
        return _outletDataViewController->currentSetup();
    if (qobject_cast<MyPageOutlineItem*>(item) && _outletPageViewController)
        return _outletPageViewController->currentSetup();
    // Reached with nothing selected too, and when the pane for the data or page item is not set.
    MyLog(lcShell, "%s ignored unexpected MyOutlineViewItem subclass", "-[MyOutlineViewController currentSetup]");
    return nullptr;
}

void MyOutlineViewController::setPageOutlineItem(MyPageOutlineItem* item)
{
    if (_outletPageViewController)
        _outletPageViewController->setOutlineItem(item);
}

void MyOutlineViewController::resetPageFirstResponder(QObject* sender)
{
    if (_outletPageViewController)
        _outletPageViewController->actionResetFirstResponder(sender);
}

void MyOutlineViewController::showMapItem(MyMapOutlineItem& item)
{
    // The status pane also steps in when there is no map pane.
    if (_outletMapViewController && MyMapViewControllerV2::canBeSetupWithOutlineItem(&item))
        _outletMapViewController->setupWithOutlineItem(&item);
    else if (_outletMapStatusViewController)
        _outletMapStatusViewController->setupWithMapEntry(item.mapEntry());
}

QIcon MyOutlineViewController::statusImageForMapEntry(const MyMapEntry& mapEntry) const
{
    return MyMapStatusViewController::statusImageForMapEntry(mapEntry);
}

void MyOutlineViewController::mapItemStateDidChange(MyMapOutlineItem& item)
{
    if (_model)
        _model->reloadItem(&item, false);
    sizeColumnsToFit();
    // The new state can call for the other pane, so the selected item shows itself again; for
    // other items a refreshed row is enough.
    if (selectedItem() == &item)
        item.select();
}

int MyOutlineViewController::outlineViewNumberOfChildrenOfItem(MyOutlineItem* item)
{
    // Before the tree is built _rootItem is null as well; the cast then yields null and the
    // outline is empty.
    if (!item)
        item = _rootItem.get();
    auto* group = qobject_cast<MyGroupOutlineItem*>(item);
    return group ? int(group->childArray().size()) : 0;
}

MyOutlineItem* MyOutlineViewController::outlineViewChildOfItem(int index, MyOutlineItem* item)
{
    if (!item)
        item = _rootItem.get();
    auto* group = qobject_cast<MyGroupOutlineItem*>(item);
    if (!group || index < 0 || size_t(index) >= group->childArray().size())
        return nullptr;
    return group->childArray()[size_t(index)].get();
}

bool MyOutlineViewController::outlineViewIsGroupItem(MyOutlineItem* item)
{
    return qobject_cast<MyGroupOutlineItem*>(item) != nullptr;
}

bool MyOutlineViewController::outlineViewShouldSelectItem(MyOutlineItem* item)
{
    return !outlineViewIsGroupItem(item);
}

bool MyOutlineViewController::outlineViewShouldHideDisclosureTriangleForItem(MyOutlineItem* item)
{
    auto* group = qobject_cast<MyGroupOutlineItem*>(item);
    return group && group->shouldHideDisclosureTriangle();
}

QVariant MyOutlineViewController::outlineViewObjectValueForTableColumn(int column, MyOutlineItem* item)
{
    if (!item)
        return {};
    if (column == MyOutlineViewModel::NameColumn)
        return item->name();
    if (column == MyOutlineViewModel::StateColumn) {
        const QIcon image = item->stateImage();
        // An invalid value tells the view that there is no decoration, which a null icon inside a
        // QVariant would not.
        return image.isNull() ? QVariant() : QVariant(image);
    }
    MyLog(lcShell, "%s ignored unexpected table column %d",
          "-[MyOutlineViewController outlineView:objectValueForTableColumn:byItem:]", column);
    return {};
}
