/*
 * Passes the selector's command on unchanged to the controller, which owns this object as its
 * QObject parent.
 */
#include "MyToolSelectorResponder.h"

#include "MyMapViewControllerV2.h"

MyToolSelectorResponder::MyToolSelectorResponder(MyMapViewControllerV2* mapViewController)
    : QObject(mapViewController), _mapViewController(mapViewController)
{
}

void MyToolSelectorResponder::actionToolChanged(QObject* sender)
{
    _mapViewController->actionToolChanged(sender);
}
