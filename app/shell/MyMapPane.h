#pragma once
// The map pane of the document window, as the source list sees it: the controller that shows a chart source's
// chart with the document's routes. The shell creates it through the factory that the map view registers
// (MyDocumentWindowContents::setMapPaneFactory); without one, map items show their chart source's status.
#include <QObject>

#include <functional>
#include <memory>

class MyDocument;
class MyMapOutlineItem;
class MyMapOutlineViewSetup;
class MyToolbar;
class QLabel;
class QStackedWidget;

class MyMapPane {
public:
    virtual ~MyMapPane() = default;
    // Whether the item's chart can be shown: its chart source is mounted and the mount succeeded.
    virtual bool canBeSetupWithOutlineItem(MyMapOutlineItem& item) = 0;
    // Shows the item's chart (at the item's cached centre and zoom), selecting the pane's tab and taking the
    // toolbar's fields.
    virtual void setupWithOutlineItem(MyMapOutlineItem& item) = 0;
    // The chart shown, its centre and zoom, for the saved window state.
    virtual std::shared_ptr<MyMapOutlineViewSetup> currentSetup() = 0;
};

// What a map pane is made with: the window's document, toolbar, shared tab view (to which the pane adds its
// tab) and labels, and the object that owns the pane's controller.
struct MyMapPaneOutlets {
    MyDocument* document = nullptr;
    MyToolbar* toolbar = nullptr;
    QStackedWidget* tabView = nullptr;
    QLabel* footerLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QObject* owner = nullptr;
};

using MyMapPaneFactory = std::function<MyMapPane*(const MyMapPaneOutlets&)>;
