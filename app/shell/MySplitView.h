#pragma once
// A view split in two panes by a thin divider that the user drags, as the original platform's split view: its
// delegate lays the panes out when the view is resized, bounds the divider's drag and says whether a pane may be
// collapsed (a collapsed pane is hidden). Side by side when vertical (the divider is a vertical line), one above
// the other otherwise. Without a delegate the panes keep their shares of the view. Main thread only.
#include <QPointer>
#include <QWidget>

class MySplitView;

class MySplitViewDelegate {
public:
    virtual ~MySplitViewDelegate() = default;
    virtual bool splitViewCanCollapseSubview(MySplitView& splitView, QWidget* subview) = 0;
    // Asked while a pane next to the divider is collapsed.
    virtual bool splitViewShouldHideDividerAtIndex(MySplitView& splitView, int dividerIndex) = 0;
    // Bounds of the divider's position (the first pane's size along the split axis) while it is dragged.
    virtual double splitViewConstrainMinCoordinate(MySplitView&, double proposedMinimum, int) { return proposedMinimum; }
    virtual double splitViewConstrainMaxCoordinate(MySplitView&, double proposedMaximum, int) { return proposedMaximum; }
    virtual void splitViewResizeSubviewsWithOldSize(MySplitView& splitView, const QSize& oldSize) = 0;
};

class MySplitView : public QWidget {
    Q_OBJECT
public:
    explicit MySplitView(bool vertical, QWidget* parent = nullptr);

    bool isVertical() const { return _vertical; }
    // The two panes, in order (left then right, or top then bottom); the view takes them as children.
    void setSubviews(QWidget* first, QWidget* second);
    QWidget* subview(int index) const;
    double dividerThickness() const { return 1.0; }

    void setDelegate(MySplitViewDelegate* delegate) { _delegate = delegate; }
    MySplitViewDelegate* delegate() const { return _delegate; }

    bool isSubviewCollapsed(QWidget* subview) const;
    // The panes' shares of the view kept, the divider between them; a collapsed pane gives its room to the other.
    void adjustSubviews();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double extent() const; // the view's size along the split axis
    bool isDividerHidden() const;
    // The divider's rectangle, widened for the mouse (a one-point line is hard to grab).
    QRect dividerHitRect() const;
    double positionAlongAxis(const QPointF& point) const;
    void moveDivider(double coordinate);

    bool _vertical;
    QPointer<QWidget> _subviews[2];
    MySplitViewDelegate* _delegate = nullptr; // not owned
    bool _dragging = false;
    double _dragOffset = 0;
};
