#pragma once
// The source list of a document window: an outline of three groups, Maps (the four chart sources), Data (the
// route data) and Pages (the log pages of the document's routes). Selecting a leaf sets up the right-hand pane
// that shows it: the map (or, while its chart source is not mounted with success, the status pane), the route
// data or a log page. It builds and owns the items, keeps the Pages group in step with the flight data, and gives
// the document the services through which the window state is saved and restored. Main thread only.
#include "MyDataViewController.h"
#include "MyMapOutlineItem.h"
#include "MyMapStatusViewController.h"
#include "MyMapViewControllerV2.h"
#include "MyOutlineItem.h"
#include "MyOutlineView.h"
#include "MyOutlineViewControllerBase.h"
#include "MyOutlineViewModel.h"
#include "MyPageOutlineItem.h"
#include "MyPageViewController.h"

#include <QObject>
#include <QPointer>

#include <memory>

class MyDataOutlineItem;
class MyDocument;
class MyEditJob;
class MyGroupOutlineItem;

class MyOutlineViewController : public QObject,
                                public MyOutlineViewControllerBase,
                                public MyOutlineItemController,
                                public MyMapOutlineItemHost,
                                public MyOutlineViewDataSource {
    Q_OBJECT
public:
    explicit MyOutlineViewController(QObject* parent = nullptr);
    ~MyOutlineViewController() override;

    // Outlets, filled by the window's set-up.
    void setDocument(MyDocument* document) { _outletDocument = document; }
    void setOutlineView(MyOutlineView* outlineView);
    void setMapViewController(MyMapViewControllerV2* controller) { _outletMapViewController = controller; }
    void setMapStatusViewController(MyMapStatusViewController* controller) { _outletMapStatusViewController = controller; }
    void setDataViewController(MyDataViewController* controller) { _outletDataViewController = controller; }
    void setPageViewController(MyPageViewController* controller) { _outletPageViewController = controller; }
    // Observes the document; the items are built when its window has loaded.
    void awakeFromNib();

    MyDocument* document() const { return _outletDocument; }
    MyOutlineView* outlineView() const { return _outletOutlineView; }
    MyOutlineViewModel* outlineModel() const { return _model; }
    MyMapViewControllerV2* mapViewController() const { return _outletMapViewController; }
    MyMapStatusViewController* mapStatusViewController() const { return _outletMapStatusViewController; }
    MyDataViewController* dataViewController() const { return _outletDataViewController; }
    MyPageViewController* pageViewController() const { return _outletPageViewController; }

    MyGroupOutlineItem* rootItem() const { return _rootItem.get(); }
    MyGroupOutlineItem* mapGroupItem() const { return _mapGroupItem; }
    MyGroupOutlineItem* dataGroupItem() const { return _dataGroupItem; }
    MyGroupOutlineItem* pageGroupItem() const { return _pageGroupItem; }
    MyMapOutlineItem* builtinMapItem() override { return _builtinMapItem; }
    MyOutlineItem* routeTableDataItem() override;
    // The item of the selected row, or none.
    MyOutlineItem* selectedItem() const;

    // Saved window state.
    MyOutlineItem* searchForMapItem(const QString& name) override;
    void setCachedMapPosition(MyOutlineItem* mapItem, double centerLatitude, double centerLongitude,
                              float zoomLevel) override;
    // Selects the item's row alone (nothing when the item has no row, inside a collapsed group); the item then
    // shows itself.
    void selectItem(MyOutlineItem* item) override;
    void selectRouteWithIndex(int32_t index) override;
    QList<MyOutlineItem*> pageItems() override;
    std::shared_ptr<MyOutlineViewSetup> currentSetup() override;

    // Services to the page items.
    void setPageOutlineItem(MyPageOutlineItem* item) override;
    void resetPageFirstResponder(QObject* sender) override;
    QList<MyPageOutlineItem*> pageItems() const override;

    // Services to the map items.
    void showMapItem(MyMapOutlineItem& item) override;
    QIcon statusImageForMapEntry(const MyMapEntry& mapEntry) const override;
    void mapItemStateDidChange(MyMapOutlineItem& item) override;

    // The outline's questions.
    int outlineViewNumberOfChildrenOfItem(MyOutlineItem* item) override;
    MyOutlineItem* outlineViewChildOfItem(int index, MyOutlineItem* item) override;
    bool outlineViewIsGroupItem(MyOutlineItem* item) override;
    bool outlineViewShouldSelectItem(MyOutlineItem* item) override;
    bool outlineViewShouldHideDisclosureTriangleForItem(MyOutlineItem* item);
    QVariant outlineViewObjectValueForTableColumn(int column, MyOutlineItem* item) override;

private:
    void documentDidLoadNib();
    void documentDidLoadFlightData();
    void documentDidChangeFormLayout();
    void editJobDidRun(const std::shared_ptr<MyEditJob>& job);
    void outlineViewSelectionDidChange();

    void constructOutlineItems();
    void constructPageItems();
    bool pageItemsMatchFlightData() const;
    bool rebuildPageItemsIfNeeded();
    void reloadPageGroup();
    void sizeColumnsToFit();
    MyMapOutlineItem* searchForMapItem(const QString& name, MyGroupOutlineItem* group);
    MyGroupOutlineItem* makeGroup(const char* nameKey, bool hideDisclosureTriangle);

    QPointer<MyDocument> _outletDocument;
    QPointer<MyOutlineView> _outletOutlineView;
    QPointer<MyMapViewControllerV2> _outletMapViewController;
    QPointer<MyMapStatusViewController> _outletMapStatusViewController;
    QPointer<MyDataViewController> _outletDataViewController;
    QPointer<MyPageViewController> _outletPageViewController;
    MyOutlineViewModel* _model = nullptr;

    std::unique_ptr<MyGroupOutlineItem> _rootItem;
    MyGroupOutlineItem* _mapGroupItem = nullptr;
    MyGroupOutlineItem* _dataGroupItem = nullptr;
    MyGroupOutlineItem* _pageGroupItem = nullptr;
    MyMapOutlineItem* _builtinMapItem = nullptr;
    MyDataOutlineItem* _routeTableDataItem = nullptr;
};
