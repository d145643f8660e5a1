#pragma once
// What a document window shows, made when the window is (the original's interface file "MyDocument"): the
// source list on the left, kept at its width, and on the right the panes that share one tab view (map, map
// status, route data, log page) over a footer line; the toolbar's fields enabled by the pane in use; the
// document's new-route sheet. It owns the window's controllers and gives the document its source list.
// Main thread only.
#include "MyDocument.h"

#include <QObject>
#include <QPointer>

class MyControlToolbarItem;
class MyDataViewController;
class MyMapStatusViewController;
class MyMapViewControllerV2;
class MyNewRouteWindowController;
class MyOutlineView;
class MyOutlineViewController;
class MyPageViewController;
class MySplitView;
class QLabel;
class QMainWindow;
class QStackedWidget;

class MyDocumentWindowContents : public QObject {
    Q_OBJECT
public:
    // Fills the document's window and hands the document its source list.
    static MyDocumentWindowContents* load(MyDocument* document, QMainWindow* window);
    // The contents of a document window, or none.
    static MyDocumentWindowContents* of(const QWidget* window);

    MyDocument* document() const { return _document; }
    MyOutlineViewController* outlineViewController() const { return _outlineViewController; }
    MyOutlineView* outlineView() const { return _outlineView; }
    QStackedWidget* tabView() const { return _tabView; }
    MyMapViewControllerV2* mapViewController() const { return _mapViewController; }
    MyMapStatusViewController* mapStatusViewController() const { return _mapStatusViewController; }
    MyDataViewController* dataViewController() const { return _dataViewController; }
    MyPageViewController* pageViewController() const { return _pageViewController; }
    MyNewRouteWindowController* newRouteWindowController() const { return _newRouteWindowController; }
    QLabel* footerLabel() const { return _footerLabel; }
    QLabel* statusLabel() const { return _statusLabel; }
    const QList<MyControlToolbarItem*>& toolbarItems() const { return _toolbarItems; }

    // The toolbar's fields are enabled by the pane in use: checked when the pane changes, when the toolbar asks
    // (the pane's selection changed) and after each of the user's clicks and keys in any window.
    void validateToolbarItems();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MyDocumentWindowContents(MyDocument* document, QMainWindow* window);
    void scheduleToolbarValidation();

    QPointer<MyDocument> _document;
    QMainWindow* _window;
    MyOutlineView* _outlineView = nullptr;
    QStackedWidget* _tabView = nullptr;
    QLabel* _footerLabel = nullptr;
    QLabel* _statusLabel = nullptr;
    MyOutlineViewController* _outlineViewController = nullptr;
    MyMapViewControllerV2* _mapViewController = nullptr;
    MyMapStatusViewController* _mapStatusViewController = nullptr;
    MyDataViewController* _dataViewController = nullptr;
    MyPageViewController* _pageViewController = nullptr;
    MyNewRouteWindowController* _newRouteWindowController = nullptr;
    QList<MyControlToolbarItem*> _toolbarItems;
    bool _toolbarValidationScheduled = false;
};
