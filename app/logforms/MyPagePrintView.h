#pragma once
// The print view of a document's log: one printed page per log page item, in the order given, each set up anew
// at 72 dots per inch with its own form view when its page is asked for.
#include "MyPageView.h"

#include <QList>
#include <QPointer>

class MyPageOutlineItem;

class MyPagePrintView : public MyPageView {
    Q_OBJECT
public:
    // The items belong to the source list, which outlives the print.
    explicit MyPagePrintView(const QList<MyPageOutlineItem*>& pageOutlineItemArray, QWidget* parent = nullptr);

    bool knowsPageRange(MyPageRange& range) override;
    QRectF rectForPage(int page) override;

private:
    QList<QPointer<MyPageOutlineItem>> _pageOutlineItemArray;
};
