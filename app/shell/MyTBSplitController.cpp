/*
 * Caps the top pane's height at what the divider and the bottom pane's minimum leave.
 */
#include "MyTBSplitController.h"

MyTBSplitController::MyTBSplitController(QObject* parent)
    : MyKeptPaneSplitController(1, parent)
{
}

double MyTBSplitController::splitViewConstrainMaxCoordinate(MySplitView& splitView, double, int)
{
    // Height 300, divider 1, minimum 80: at most 219.
    return splitView.height() - splitView.dividerThickness() - bottomViewMinHeight();
}
