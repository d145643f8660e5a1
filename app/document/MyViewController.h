#pragma once
// Base of the document window's right-hand pane controllers (map view, map status, route data, log page). A
// controller is not a widget: it joins the command router's chain after one of its views
// (MyCommandRouter::insertResponder) so that commands sent while its pane has the focus reach it.
// The shell's window set-up fills the outlets; the panes share one stacked tab view.
#include "MyDocument.h"
#include "MyToolbar.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>

class MyViewController : public QObject {
    Q_OBJECT
public:
    explicit MyViewController(QObject* parent = nullptr);

    MyDocument* document() const { return _outletDocument; }
    void setDocument(MyDocument* document) { _outletDocument = document; }
    MyToolbar* toolbar() const { return _outletToolbar; }
    void setToolbar(MyToolbar* toolbar) { _outletToolbar = toolbar; }
    QStackedWidget* tabView() const { return _outletTabView; }
    void setTabView(QStackedWidget* tabView) { _outletTabView = tabView; }
    QWidget* tabViewItem() const { return _outletTabViewItem; }
    void setTabViewItem(QWidget* tabViewItem) { _outletTabViewItem = tabViewItem; }
    QLabel* footerLabel() const { return _outletFooterLabel; }
    void setFooterLabel(QLabel* label) { _outletFooterLabel = label; }
    QLabel* statusLabel() const { return _outletStatusLabel; }
    void setStatusLabel(QLabel* label) { _outletStatusLabel = label; }

    // Called once the outlets are filled; subclasses extend it.
    virtual void awakeFromNib() {}

protected:
    // Shows this pane: selects its tab, makes the toolbar's fields send their actions to this controller, and
    // makes the window's menus reach this controller from the given view (where it joined the chain) whatever
    // holds the keyboard in the window.
    void selectTabViewItem(QWidget* paneView);

protected:
    QPointer<MyDocument> _outletDocument;
    QPointer<MyToolbar> _outletToolbar;
    QPointer<QStackedWidget> _outletTabView;
    QPointer<QWidget> _outletTabViewItem;
    QPointer<QLabel> _outletFooterLabel;
    QPointer<QLabel> _outletStatusLabel;
};
