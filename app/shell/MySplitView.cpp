/*
 * Lays two panes out along one axis with a thin divider between them and lets a left-button drag
 * move it. The panes' own geometry is the record of the split: layout, hit testing, painting and
 * dragging all read the divider's place from the first pane's edge or size. A resize goes to the
 * delegate when there is one, otherwise to adjustSubviews. A drag runs from press through moves to
 * release, sharing _dragging and _dragOffset.
 */
#include "MySplitView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Pixels added on both sides of the divider for the mouse: with a thickness of 1 the strip is 1 +
// 2 * 3 = 7 wide.
constexpr int dividerGrabMargin = 3;

} // namespace

MySplitView::MySplitView(bool vertical, QWidget* parent)
    : QWidget(parent)
    , _vertical(vertical)
{
    // Without tracking, moves arrive only while a button is down, and the cursor would not change
    // on hovering over the divider.
    setMouseTracking(true);
}

void MySplitView::setSubviews(QWidget* first, QWidget* second)
{
    _subviews[0] = first;
    _subviews[1] = second;
    for (QWidget* subview : {first, second})
        if (subview && subview->parentWidget() != this)
            subview->setParent(this);
    adjustSubviews();
}

QWidget* MySplitView::subview(int index) const
{
    // Also null once the pane has been destroyed, since the QPointer clears itself.
    return index == 0 || index == 1 ? _subviews[index].data() : nullptr;
}

bool MySplitView::isSubviewCollapsed(QWidget* subview) const
{
    // isHidden tells of the pane itself: a pane left shown inside a view that is not on screen
    // does not count as collapsed.
    return subview && (subview == _subviews[0] || subview == _subviews[1]) && subview->isHidden();
}

double MySplitView::extent() const
{
    return _vertical ? width() : height();
}

bool MySplitView::isDividerHidden() const
{
    const bool collapsed = isSubviewCollapsed(_subviews[0]) || isSubviewCollapsed(_subviews[1]);
    // Without a delegate a collapsed pane takes the divider away with it. The cast is there
    // because the delegate takes a non-const view.
    return collapsed && (!_delegate || _delegate->splitViewShouldHideDividerAtIndex(*const_cast<MySplitView*>(this), 0));
}

void MySplitView::adjustSubviews()
{
    QWidget* first = _subviews[0];
    QWidget* second = _subviews[1];
    if (!first || !second)
        return;
    // If both panes are hidden, the second one gets the whole rectangle.
    if (first->isHidden() || second->isHidden()) {
        (first->isHidden() ? second : first)->setGeometry(rect());
        update();
        return;
    }
    const double d = dividerThickness();
    const double available = std::max(0.0, extent() - d);
    const double a = _vertical ? first->width() : first->height();
    const double b = _vertical ? second->width() : second->height();
    // A view 201 wide with panes of 100 and 300 has 200 to share: the first gets 200 * 100 / 400 =
    // 50, the second the remaining 150, starting at 51. Giving the second the remainder keeps
    // rounding from leaving a gap. Two panes of size zero have no shares to keep and are given
    // half each, which also avoids dividing by zero.
    const double firstSize = a + b > 0 ? std::round(available * a / (a + b)) : std::round(available / 2);
    const int f = int(firstSize);
    const int s = int(available - firstSize);
    if (_vertical) {
        first->setGeometry(0, 0, f, height());
        second->setGeometry(f + int(d), 0, s, height());
    } else {
        first->setGeometry(0, 0, width(), f);
        second->setGeometry(0, f + int(d), width(), s);
    }
    update();
}

QSize MySplitView::sizeHint() const
{
    return {400, 300};
}

QSize MySplitView::minimumSizeHint() const
{
    return {0, 0};
}

void MySplitView::resizeEvent(QResizeEvent* event)
{
    // The delegate replaces the proportional layout entirely: the panes keep their geometry unless
    // it changes it.
    if (_delegate)
        _delegate->splitViewResizeSubviewsWithOldSize(*this, event->oldSize());
    else
        adjustSubviews();
    update();
}

QRect MySplitView::dividerHitRect() const
{
    QWidget* first = _subviews[0];
    if (!first || isDividerHidden())
        return {};
    // QRect's right() and bottom() are the last pixel inside, so one more is where the divider
    // starts. A first pane 50 wide gives 50, and a strip from 47 to 53.
    const int at = _vertical ? first->geometry().right() + 1 : first->geometry().bottom() + 1;
    const int d = int(dividerThickness());
    if (_vertical)
        return QRect(at - dividerGrabMargin, 0, d + 2 * dividerGrabMargin, height());
    return QRect(0, at - dividerGrabMargin, width(), d + 2 * dividerGrabMargin);
}

void MySplitView::paintEvent(QPaintEvent*)
{
    QWidget* first = _subviews[0];
    if (!first || isDividerHidden())
        return;
    QPainter painter(this);
    const int d = int(dividerThickness());
    const QRect divider = _vertical ? QRect(first->geometry().right() + 1, 0, d, height())
                                    : QRect(0, first->geometry().bottom() + 1, width(), d);
    painter.fillRect(divider, palette().color(QPalette::Mid));
}

double MySplitView::positionAlongAxis(const QPointF& point) const
{
    return _vertical ? point.x() : point.y();
}

void MySplitView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dividerHitRect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWidget* first = _subviews[0];
    _dragging = true;
    // Remembers where on the strip the divider was caught, so that it does not jump to the mouse:
    // a press at 52 with a first pane of 50 keeps 2, and a move to 80 then asks for 78.
    _dragOffset = positionAlongAxis(event->position()) - (_vertical ? first->width() : first->height());
    event->accept();
}

void MySplitView::mouseMoveEvent(QMouseEvent* event)
{
    // The strip is not tested during a drag, so the divider still follows a mouse that has outrun
    // it.
    if (_dragging) {
        moveDivider(positionAlongAxis(event->position()) - _dragOffset);
        event->accept();
        return;
    }
    if (dividerHitRect().contains(event->position().toPoint()))
        setCursor(_vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void MySplitView::mouseReleaseEvent(QMouseEvent* event)
{
    if (_dragging && event->button() == Qt::LeftButton) {
        _dragging = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void MySplitView::leaveEvent(QEvent* event)
{
    if (!_dragging)
        unsetCursor();
    QWidget::leaveEvent(event);
}

// The divider goes where the mouse is, within the delegate's bounds; the first pane takes the room before it
// and the second the room after it.
void MySplitView::moveDivider(double coordinate)
{
    QWidget* first = _subviews[0];
    QWidget* second = _subviews[1];
    if (!first || !second)
        return;
    const double d = dividerThickness();
    double minimum = 0;
    double maximum = std::max(0.0, extent() - d);
    if (_delegate) {
        minimum = _delegate->splitViewConstrainMinCoordinate(*this, minimum, 0);
        maximum = _delegate->splitViewConstrainMaxCoordinate(*this, maximum, 0);
    }
    // The inner max keeps the bounds in order, which std::clamp requires; when they cross, the
    // minimum wins. With bounds of 120 and 80 the divider goes to 120, and in a view 101 wide the
    // rest is then held at 0 rather than -20.
    const int position = int(std::round(std::clamp(coordinate, minimum, std::max(minimum, maximum))));
    const int rest = std::max(0, int(extent() - d) - position);
    if (_vertical) {
        first->setGeometry(0, 0, position, height());
        second->setGeometry(position + int(d), 0, rest, height());
    } else {
        first->setGeometry(0, 0, width(), position);
        second->setGeometry(0, position + int(d), width(), rest);
    }
    update();
}
