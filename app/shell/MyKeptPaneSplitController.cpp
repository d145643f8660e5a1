/*
 * Lays out the two panes of a split view, using the kept pane's current widget size as the only
 * record of its chosen size. Setting the size, collapsing, uncollapsing and resizing the split all
 * end in adjustSubviews, which reads that size back. A kept pane squeezed by a small split
 * therefore does not grow back by itself when there is room again.
 */
#include "MyKeptPaneSplitController.h"

#include <algorithm>
#include <cmath>

namespace {

// The other pane keeps this much when the split view is too small for both.
constexpr double otherPaneMinimum = 20;

} // namespace

MyKeptPaneSplitController::MyKeptPaneSplitController(int keptIndex, QObject* parent)
    : QObject(parent)
    , _keptIndex(keptIndex)
{
}

void MyKeptPaneSplitController::setSplitView(MySplitView* splitView)
{
    _outletSplitView = splitView;
    if (splitView)
        splitView->setDelegate(this);
}

QWidget* MyKeptPaneSplitController::keptView() const
{
    return _outletSplitView ? _outletSplitView->subview(_keptIndex) : nullptr;
}

QWidget* MyKeptPaneSplitController::otherView() const
{
    return _outletSplitView ? _outletSplitView->subview(1 - _keptIndex) : nullptr;
}

// Needs a split view: callers pass a view from keptView or otherView, which are null without one.
double MyKeptPaneSplitController::sizeAlongAxis(const QWidget* view) const
{
    return _outletSplitView->isVertical() ? view->width() : view->height();
}

double MyKeptPaneSplitController::keptSize() const
{
    QWidget* kept = keptView();
    return kept ? sizeAlongAxis(kept) : 0;
}

void MyKeptPaneSplitController::adjustSubviews()
{
    QWidget* kept = keptView();
    QWidget* other = otherView();
    if (!kept || !other)
        return;
    MySplitView& split = *_outletSplitView;
    // The other pane also covers the divider's space. The hidden pane's size is left alone, so
    // uncollapse brings it back at its former size.
    if (isCollapsed()) {
        other->setGeometry(split.rect());
        split.update();
        return;
    }
    const double total = split.isVertical() ? split.width() : split.height();
    const double d = split.dividerThickness();
    double k = std::max(sizeAlongAxis(kept), _keptMinimum);
    double o = sizeAlongAxis(other);
    if (k + d + o < total)
        o = total - k - d;
    // With a divider of 1, a kept size of 240 and a total of 200, the other pane gets 20 and the
    // kept pane 179. With a total of 100 the kept pane falls to 79, even below a minimum of 160;
    // it stops at 0.
    if (k + d + o > total) {
        o = std::max(total - d - k, otherPaneMinimum);
        if (k + d + o > total)
            k = std::max(total - d - o, 0.0);
    }
    // Along the axis: the kept pane first (left) or second (bottom), the divider between them.
    const double keptStart = _keptIndex == 0 ? 0 : o + d;
    const double otherStart = _keptIndex == 0 ? k + d : 0;
    const auto place = [&split](QWidget* view, double start, double size) {
        const int at = int(std::lround(start));
        const int length = int(std::lround(size));
        if (split.isVertical())
            view->setGeometry(at, 0, length, split.height());
        else
            view->setGeometry(0, at, split.width(), length);
    };
    place(kept, keptStart, k);
    place(other, otherStart, o);
    split.update();
}

bool MyKeptPaneSplitController::isCollapsed() const
{
    return _outletSplitView && _outletSplitView->isSubviewCollapsed(keptView());
}

void MyKeptPaneSplitController::collapse()
{
    if (isCollapsed() || !keptView())
        return;
    keptView()->hide();
    adjustSubviews();
}

void MyKeptPaneSplitController::uncollapse()
{
    if (!isCollapsed())
        return;
    keptView()->show();
    adjustSubviews();
}

void MyKeptPaneSplitController::toggle()
{
    if (isCollapsed())
        uncollapse();
    else
        collapse();
}

void MyKeptPaneSplitController::setKeptSize(double size)
{
    // Only the kept pane is resized here; adjustSubviews then raises it to the minimum if needed
    // and refits the other pane.
    QWidget* kept = keptView();
    if (!kept)
        return;
    const int length = int(std::lround(size));
    if (_outletSplitView->isVertical())
        kept->resize(length, kept->height());
    else
        kept->resize(kept->width(), length);
    adjustSubviews();
}

void MyKeptPaneSplitController::setKeptMinimum(double minimum)
{
    _keptMinimum = minimum;
    if (keptView() && keptSize() < minimum)
        adjustSubviews();
}

bool MyKeptPaneSplitController::splitViewCanCollapseSubview(MySplitView&, QWidget* subview)
{
    // With the initial minimum of 0 the kept pane cannot be collapsed through the split view;
    // collapse() does not check this.
    return subview == keptView() && _keptMinimum > 0;
}

bool MyKeptPaneSplitController::splitViewShouldHideDividerAtIndex(MySplitView&, int)
{
    return true;
}

void MyKeptPaneSplitController::splitViewResizeSubviewsWithOldSize(MySplitView&, const QSize&)
{
    adjustSubviews();
}
