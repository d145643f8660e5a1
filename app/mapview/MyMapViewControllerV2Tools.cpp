// The map view controller's tools: the selection, draw and zoom tools, the toolbar's tool selector, and snapping.
#include "MyMapViewControllerV2.h"

#include "MapViewLog.h"
#include "MyAutoModeController.h"
#include "MyCreateModeController.h"
#include "MyToolbarSegmentedControl.h"
#include "MyZoomModeController.h"

// --- Tools ---

void MyMapViewControllerV2::activateDefaultModeController()
{
    // _autoModeController serves as the default tool, and it is also the fallback of both segment
    // conversions below.
    activateModeController(_autoModeController.get());
}

// The view's delegate is the only record of the current tool. While the mouse is pressed the view
// keeps a new delegate waiting, but its delegate() already returns it, so the selector shows the
// new tool at once.
void MyMapViewControllerV2::activateModeController(MyModeController* modeController)
{
    if (_outletMapView)
        _outletMapView->setDelegate(modeController);
    validateToolbarItems();
}

// Inverse of modeControllerFromSegmentedControl: both must keep the same numbering 0, 1, 2. A
// delegate that is none of the three is logged and shown as segment 0.
int MyMapViewControllerV2::segmentFromModeController(const MyMapViewDelegate* modeController) const
{
    if (modeController == _autoModeController.get())
        return 0;
    if (modeController == _createModeController.get())
        return 1;
    if (modeController == _zoomModeController.get())
        return 2;
    MyLog(lcMapView, "%s unexpected tool controller %p", "-[MyMapViewControllerV2 segmentFromModeController:]",
          static_cast<const void*>(modeController));
    return 0;
}

MyModeController* MyMapViewControllerV2::modeControllerFromSegmentedControl(const MyToolbarSegmentedControl* control) const
{
    // A null control gives -1, which falls into the default case like any unknown segment.
    const int segment = control ? control->selectedSegment() : -1;
    switch (segment) {
    case 0:
        return _autoModeController.get();
    case 1:
        return _createModeController.get();
    case 2:
        return _zoomModeController.get();
    default:
        MyLog(lcMapView, "%s unexpected selected segment %d",
              "-[MyMapViewControllerV2 modeControllerFromSegmentedControl:]", segment);
        return _autoModeController.get();
    }
}

void MyMapViewControllerV2::actionActivateSelectionTool(QObject*)
{
    // Compared with the chosen delegate, even one still waiting for the end of a press, so
    // choosing the same tool twice changes nothing.
    if (!_outletMapView || _outletMapView->delegate() != _autoModeController.get())
        activateModeController(_autoModeController.get());
}

void MyMapViewControllerV2::actionActivateDrawTool(QObject*)
{
    if (!_outletMapView || _outletMapView->delegate() != _createModeController.get())
        activateModeController(_createModeController.get());
}

void MyMapViewControllerV2::actionActivateZoomTool(QObject*)
{
    if (!_outletMapView || _outletMapView->delegate() != _zoomModeController.get())
        activateModeController(_zoomModeController.get());
}

void MyMapViewControllerV2::actionToolChanged(QObject* sender)
{
    // A sender that is not the selector becomes null in the cast and so activates
    // _autoModeController.
    MyModeController* modeController =
        modeControllerFromSegmentedControl(qobject_cast<const MyToolbarSegmentedControl*>(sender));
    if (!_outletMapView || _outletMapView->delegate() != modeController)
        activateModeController(modeController);
}

void MyMapViewControllerV2::actionToggleSnapping(QObject*)
{
    // Menu titles are not touched here: validateMenuItem reads the flag when it next runs.
    _snapEnabled = !_snapEnabled;
}
