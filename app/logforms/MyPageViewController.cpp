/*
 * Keeps one page item laid out in the pane's sheet and carries out the menu and document commands
 * that concern it. A change of item takes the old form down before the new one is built, while a
 * change of page setup rebuilds the same item in place. Printing goes through a separate view, so
 * the sheet on screen keeps its layout. Item and sheet are held by guarded pointers that turn null
 * when their object is destroyed, hence the checks before each use.
 */
#include "MyPageViewController.h"

#include "LogFormsLog.h"
#include "MyAppDel.h"
#include "MyChangeFormLayoutJob.h"
#include "MyCommandRouter.h"
#include "MyDocument.h"
#include "MyFormLayout.h"
#include "MyFormView.h"
#include "MyOutlineViewSetup.h"
#include "MyPageOutlineItem.h"
#include "MyPagePrintView.h"
#include "MyPageView.h"
#include "MyPrintOperation.h"
#include "MyViewAdditions.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Climbs all the ancestors, because a scroll area's content is parented to its viewport and not to
// the area itself. Null when the view is null or is not inside one.
QScrollArea* enclosingScrollArea(QWidget* view)
{
    for (QWidget* ancestor = view ? view->parentWidget() : nullptr; ancestor; ancestor = ancestor->parentWidget())
        if (auto* scrollArea = qobject_cast<QScrollArea*>(ancestor))
            return scrollArea;
    return nullptr;
}

const MyFormLayout* formLayoutWithTitle(const QString& title)
{
    return MyAppDel ? MyAppDel->formLayoutWithTitle(title) : nullptr;
}

} // namespace

MyPageViewController::MyPageViewController(QObject* parent)
    : MyViewController(parent)
{
}

MyPageView* MyPageViewController::pageView() const
{
    return _outletPageView;
}

void MyPageViewController::setPageView(MyPageView* pageView)
{
    _outletPageView = pageView;
}

MyPageOutlineItem* MyPageViewController::outlineItem() const
{
    return _currentOutlineItem;
}

// The page view and document have to be set by now: the command chain and the page setup
// connection are made here, and a view set later would not join the chain.
void MyPageViewController::awakeFromNib()
{
    MyViewController::awakeFromNib();
    _currentOutlineItem = nullptr;
    if (_outletPageView)
        MyCommandRouter::insertResponder(this, _outletPageView);
    // A new page setup gives the sheet shown its new paper.
    if (_outletDocument)
        connect(_outletDocument, &MyDocumentBase::printInfoChanged, this, [this] {
            if (_currentOutlineItem && _outletPageView)
                layOutPageAgain();
        });
}

// The page shown is built again on the spot, with a new form. The old form going away would hand the keyboard
// to the next widget of the window (or, while a dialog is over it, to the first one when it comes back): the
// page's commands, Print… first, would then miss this controller. The keyboard stays in the page instead.
void MyPageViewController::layOutPageAgain()
{
    // The window's own focus widget is asked for, since it stays known while a dialog over the
    // window holds the keyboard.
    const QWidget* focus = _outletPageView->window()->focusWidget();
    const bool keyboardInPage = focus && (focus == _outletPageView || _outletPageView->isAncestorOf(focus));
    // The sheet takes the keyboard before the old form goes, and passes it to the new form once
    // that exists. If no form was built, the sheet keeps it.
    if (keyboardInPage)
        _outletPageView->setFocus(Qt::OtherFocusReason);
    _currentOutlineItem->setupView(_outletPageView, 120);
    if (MyFormView* formView = _outletPageView->formView(); keyboardInPage && formView)
        formView->setFocus(Qt::OtherFocusReason);
}

void MyPageViewController::setOutlineItem(MyPageOutlineItem* item)
{
    // Setting the same item again skips the take-down but still lays the page out afresh and
    // scrolls back to the top.
    if (item != _currentOutlineItem) {
        if (_currentOutlineItem && _outletPageView)
            _currentOutlineItem->unsetupView(_outletPageView);
        _currentOutlineItem = item;
    }
    // With no item, the old form is already down and the pane selection, status text and scroll
    // position stay as they were.
    if (!_currentOutlineItem)
        return;
    selectTabViewItem(_outletPageView);
    if (_outletStatusLabel)
        _outletStatusLabel->clear();
    if (!_outletPageView)
        return;
    _currentOutlineItem->setupView(_outletPageView, 120);
    // The top of the sheet.
    if (QScrollArea* scrollArea = enclosingScrollArea(_outletPageView)) {
        scrollArea->horizontalScrollBar()->setValue(scrollArea->horizontalScrollBar()->minimum());
        scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->minimum());
    }
}

std::shared_ptr<MyPageOutlineViewSetup> MyPageViewController::currentSetup() const
{
    // The index is -1 with no item or no controller, and also when the list does not hold the
    // item; the third page gives 2.
    int32_t index = -1;
    if (_currentOutlineItem && _currentOutlineItem->controller())
        index = int32_t(_currentOutlineItem->controller()->pageItems().indexOf(_currentOutlineItem.data()));
    return std::make_shared<MyPageOutlineViewSetup>(index);
}

void MyPageViewController::actionFormLayoutChanged(QObject* sender)
{
    const auto* item = qobject_cast<QAction*>(sender);
    // The menu item's text is the lookup key, so it has to equal the model's title exactly.
    const MyFormLayout* formLayout = item ? formLayoutWithTitle(item->text()) : nullptr;
    if (!formLayout || !_outletDocument) {
        MyLog(lcLogForms, "%s found no log form named %s", "-[MyPageViewController actionFormLayoutChanged:]",
              item ? MyUtf8(item->text()) : "");
        return;
    }
    auto job = std::make_shared<MyChangeFormLayoutJob>();
    // The job gets the model's identifier rather than a pointer to it.
    job->setNewFormLayoutId(formLayout->identifier());
    job->setCreator(_currentOutlineItem);
    job->setActionKey(QStringLiteral("action-name-change-log-form-layout"));
    _outletDocument->runJob(job);
}

bool MyPageViewController::validateMenuItem(QAction* item)
{
    if (MyCommandRouter::commandOfItem(item) == "actionFormLayoutChanged") {
        const MyFormLayout* formLayout = formLayoutWithTitle(item->text());
        item->setCheckable(true);
        // Models are compared by address, so the lookup by title and the document have to answer
        // the same object for the mark to appear.
        item->setChecked(_outletDocument && formLayout && _outletDocument->formLayout() == formLayout);
    }
    return true;
}

void MyPageViewController::actionResetFirstResponder(QObject*)
{
    MyFormView* formView = _outletPageView ? _outletPageView->formView() : nullptr;
    if (!formView)
        return;
    // Deferred until control returns to the event loop, after the current command has finished.
    // With the form as context, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, formView, [formView] { formView->setFocus(Qt::OtherFocusReason); });
}

void MyPageViewController::actionUpdatePreferredResponder(QObject*)
{
    if (!_outletDocument)
        return;
    // The widget that takes the keyboard, which ends an edit in progress: the form, else the sheet.
    QWidget* responder = _outletPageView ? _outletPageView->formView() : nullptr;
    // Without a page view this stays null, and the document is given null in place of an earlier
    // widget.
    if (!responder)
        responder = _outletPageView;
    _outletDocument->setPreferredResponder(responder);
}

void MyPageViewController::actionPrintDocument(QObject*)
{
    if (!_outletDocument || !_currentOutlineItem || !_currentOutlineItem->controller()) {
        MyLog(lcLogForms, "%s has no log to print", "-[MyPageViewController actionPrintDocument:]");
        return;
    }
    // Takes all the controller's page items, not just the one shown. The operation owns this view
    // and the document owns the operation, so both outlive this call.
    auto printView = std::make_unique<MyPagePrintView>(_currentOutlineItem->controller()->pageItems());
    _outletDocument->setPrintOperation(
        std::make_unique<MyPrintOperation>(std::move(printView), _outletDocument->printInfo()));
    _outletDocument->printDocument(this);
}

void MyPageViewController::actionUpdateStandardFrame(QObject*)
{
    if (!_outletDocument || !_outletPageView)
        return;
    // The document's current frame goes in as the proposal, and the adjusted one replaces it.
    _outletDocument->setStandardFrame(
        MyViewAdditions::windowWillUseStandardFrame(_outletPageView, _outletDocument->standardFrame()));
}
