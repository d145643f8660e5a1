/*
 * Derives the side panes' limits from their designed widths, applies them to the widgets, gives
 * the middle pane all the stretch and then sets the starting sizes.
 */
#include "MyAtlasSplitViewDelegate.h"

#include "MyPrecondition.h"

#include <cmath>

MyAtlasSplitViewDelegate::MyAtlasSplitViewDelegate(QObject* parent)
    : QObject(parent)
{
}

void MyAtlasSplitViewDelegate::awakeFromNib(QSplitter* splitView, int leftWidth, int rightWidth)
{
    MY_PRECONDITION(splitView != nullptr && splitView->count() == 3);
    _outletLeftView = splitView->widget(0);
    _outletRightView = splitView->widget(2);
    _maxLeftWidth = leftWidth;
    // A designed left width of 251 gives limits of 126 and 251.
    _minLeftWidth = std::round(leftWidth / 2.0);
    _minRightWidth = rightWidth;
    _maxRightWidth = std::round(rightWidth * 2.0);

    _outletLeftView->setMinimumWidth(int(_minLeftWidth));
    _outletLeftView->setMaximumWidth(int(_maxLeftWidth));
    _outletRightView->setMinimumWidth(int(_minRightWidth));
    _outletRightView->setMaximumWidth(int(_maxRightWidth));
    splitView->widget(1)->setMinimumWidth(0);
    for (int i = 0; i < 3; ++i) {
        splitView->setCollapsible(i, false);
        splitView->setStretchFactor(i, i == 1 ? 1 : 0);
    }
    // A splitter 1000 wide with handles of 5 and sides of 250 and 200 leaves 540; one too narrow
    // gives 0, not a negative size.
    const int middle = std::max(0, splitView->width() - leftWidth - rightWidth - 2 * splitView->handleWidth());
    splitView->setSizes({leftWidth, middle, rightWidth});
}
