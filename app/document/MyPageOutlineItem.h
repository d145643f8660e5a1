#pragma once
// Base of the printable page items of the source list (the log page item derives from it).
#include "MyOutlineItem.h"

class MyPageView;

class MyPageOutlineItem : public MyOutlineItem {
    Q_OBJECT
public:
    using MyOutlineItem::MyOutlineItem;

    // Shows this page in the page pane, which then takes the keyboard focus.
    void select() override;

    // Subclasses lay their page out in the page view at a resolution (dots per inch), and take it down.
    virtual void setupView(MyPageView* pageView, float dpi);
    virtual void unsetupView(MyPageView* pageView);
};
