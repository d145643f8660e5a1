/*
 * Applies the kept-pane layout to the left pane, whose minimum width is also the divider's lowest
 * position.
 */
#include "MyLRSplitController.h"

MyLRSplitController::MyLRSplitController(QObject* parent)
    : MyKeptPaneSplitController(0, parent)
{
}

double MyLRSplitController::splitViewConstrainMinCoordinate(MySplitView&, double, int)
{
    return leftViewMinWidth();
}
