#pragma once
// Delegate of a left-right split view that keeps the left pane (the source list) at its width while the right
// pane takes the rest of the window's width.
#include "MyKeptPaneSplitController.h"

class MyLRSplitController : public MyKeptPaneSplitController {
    Q_OBJECT
public:
    explicit MyLRSplitController(QObject* parent = nullptr);

    QWidget* leftView() const { return keptView(); }
    QWidget* rightView() const { return otherView(); }
    double leftViewWidth() const { return keptSize(); }
    void setLeftViewWidth(double width) { setKeptSize(width); }
    double leftViewMinWidth() const { return keptMinimum(); }
    void setLeftViewMinWidth(double width) { setKeptMinimum(width); }

    // The divider never leaves the left pane narrower than its minimum.
    double splitViewConstrainMinCoordinate(MySplitView& splitView, double proposedMinimum, int dividerIndex) override;
};
