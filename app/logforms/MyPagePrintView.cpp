/*
 * Prints a list of items through one reused sheet: the page range comes from the list's size, and
 * asking for a page's rectangle lays that item out here, so each page has to be drawn before the
 * next is asked for.
 */
#include "MyPagePrintView.h"

#include "LogFormsLog.h"
#include "MyPageOutlineItem.h"
#include "MyPrintOperation.h"

MyPagePrintView::MyPagePrintView(const QList<MyPageOutlineItem*>& pageOutlineItemArray, QWidget* parent)
    : MyPageView(parent)
{
    for (MyPageOutlineItem* item : pageOutlineItemArray)
        _pageOutlineItemArray.append(item);
}

bool MyPagePrintView::knowsPageRange(MyPageRange& range)
{
    range = {1, int(_pageOutlineItemArray.size())};
    return true;
}

QRectF MyPagePrintView::rectForPage(int page)
{
    MyPageOutlineItem* item = page >= 1 && page <= _pageOutlineItemArray.size() ? _pageOutlineItemArray[page - 1]
                                                                                : nullptr;
    if (!item) {
        MyLog(lcLogForms, "%s has no page %d", "-[MyPagePrintView rectForPage:]", page);
        return rect();
    }
    item->setupView(this, 72);
    // Turned after the set-up, which settles the orientation; with no operation printing there is
    // no paper to turn for.
    if (orientation() == 1 && MyPrintOperation::currentOperation())
        turnForPrint(MyPrintOperation::currentOperation()->printInfo());
    return rect();
}
