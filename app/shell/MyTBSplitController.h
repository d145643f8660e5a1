#pragma once
// Delegate of a top-bottom split view that keeps the bottom pane at its height while the top pane takes the rest.
#include "MyKeptPaneSplitController.h"

class MyTBSplitController : public MyKeptPaneSplitController {
    Q_OBJECT
public:
    explicit MyTBSplitController(QObject* parent = nullptr);

    QWidget* topView() const { return otherView(); }
    QWidget* bottomView() const { return keptView(); }
    double bottomViewHeight() const { return keptSize(); }
    void setBottomViewHeight(double height) { setKeptSize(height); }
    double bottomViewMinHeight() const { return keptMinimum(); }
    void setBottomViewMinHeight(double height) { setKeptMinimum(height); }

    // The divider never leaves the bottom pane lower than its minimum.
    double splitViewConstrainMaxCoordinate(MySplitView& splitView, double proposedMaximum, int dividerIndex) override;
};
