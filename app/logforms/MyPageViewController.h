#pragma once
// The controller of the log page pane: shows one page item at a time in its page view at 120 dots per inch,
// prints the document's log, changes the document's log-form model from the Format menu, and answers the
// document's questions before a save and a zoom. It joins the command chain right after its page view, so that
// the commands sent while the page has the keyboard reach it. Main thread only.
#include "MyViewController.h"

#include <QPointer>

#include <memory>

class MyPageOutlineItem;
class MyPageOutlineViewSetup;
class MyPageView;
class QAction;

class MyPageViewController : public MyViewController {
    Q_OBJECT
public:
    explicit MyPageViewController(QObject* parent = nullptr);

    // The pane's page view, from the window's set-up.
    MyPageView* pageView() const;
    void setPageView(MyPageView* pageView);

    void awakeFromNib() override;

    // Shows the page item (none shows nothing): selects the pane, gives it the toolbar's fields and builds the
    // item's form in the page view, scrolled to the top of the sheet.
    void setOutlineItem(MyPageOutlineItem* item);
    MyPageOutlineItem* outlineItem() const;
    // The page shown, by its position among the source list's page items, for the saved window state.
    std::shared_ptr<MyPageOutlineViewSetup> currentSetup() const;

    // Commands of the chain (the sender is the menu item or the document).
    Q_INVOKABLE void actionFormLayoutChanged(QObject* sender);
    Q_INVOKABLE void actionResetFirstResponder(QObject* sender);
    Q_INVOKABLE void actionUpdatePreferredResponder(QObject* sender);
    Q_INVOKABLE void actionPrintDocument(QObject* sender);
    Q_INVOKABLE void actionUpdateStandardFrame(QObject* sender);
    // Every item is enabled; the Format menu's models show which one the document uses.
    Q_INVOKABLE bool validateMenuItem(QAction* item);

private:
    void layOutPageAgain();

    QPointer<MyPageView> _outletPageView;
    QPointer<MyPageOutlineItem> _currentOutlineItem;
};
