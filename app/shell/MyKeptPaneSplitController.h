#pragma once
// What the two split controllers share: the delegate of a split view that keeps one of its two panes at a chosen
// size (never below a minimum while there is room) and gives the rest to the other pane, and that can collapse
// the kept pane. MyLRSplitController keeps the left pane, MyTBSplitController the bottom one. Main thread only.
#include "MySplitView.h"

#include <QObject>
#include <QPointer>

class MyKeptPaneSplitController : public QObject, public MySplitViewDelegate {
    Q_OBJECT
public:
    MySplitView* splitView() const { return _outletSplitView; }
    // Becomes the split view's delegate.
    void setSplitView(MySplitView* splitView);

    // Lays the panes out: the kept pane at its size (raised to its minimum), the other pane taking the rest but
    // at least 20 points, the kept pane shrinking when even that does not fit.
    void adjustSubviews();
    bool isCollapsed() const;
    void collapse();
    void uncollapse();
    void toggle();

    bool splitViewCanCollapseSubview(MySplitView& splitView, QWidget* subview) override;
    bool splitViewShouldHideDividerAtIndex(MySplitView& splitView, int dividerIndex) override;
    void splitViewResizeSubviewsWithOldSize(MySplitView& splitView, const QSize& oldSize) override;

protected:
    // keptIndex: the kept pane's position in the split view (0 first, 1 second).
    MyKeptPaneSplitController(int keptIndex, QObject* parent);

    QWidget* keptView() const;
    QWidget* otherView() const;
    double keptSize() const;
    void setKeptSize(double size);
    double keptMinimum() const { return _keptMinimum; }
    void setKeptMinimum(double minimum);

private:
    double sizeAlongAxis(const QWidget* view) const;

    const int _keptIndex;
    double _keptMinimum = 0;
    QPointer<MySplitView> _outletSplitView;
};
