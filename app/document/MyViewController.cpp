/*
 * Brings the controller's pane to the front, then directs the window's menu commands and the
 * toolbar's fields to it; steps whose outlets are null are skipped.
 */
#include "MyViewController.h"

#include "MyCommandRouter.h"

MyViewController::MyViewController(QObject* parent)
    : QObject(parent)
{
}

void MyViewController::selectTabViewItem(QWidget* paneView)
{
    if (_outletTabView && _outletTabViewItem) {
        _outletTabView->setCurrentWidget(_outletTabViewItem);
        if (paneView)
            MyCommandRouter::setPaneInUse(_outletTabView->window(), paneView);
    }
    if (_outletToolbar)
        _outletToolbar->setupTextFieldToolbarItems(this);
}
