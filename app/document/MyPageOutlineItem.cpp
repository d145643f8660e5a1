/*
 * Selecting a page hands it to the controller, which shows it before taking the focus; without a
 * controller nothing happens. The view hooks here only log.
 */
#include "MyPageOutlineItem.h"

#include "DocumentLog.h"

void MyPageOutlineItem::select()
{
    if (!_controller)
        return;
    _controller->setPageOutlineItem(this);
    _controller->resetPageFirstResponder(this);
}

void MyPageOutlineItem::setupView(MyPageView*, float)
{
    MyLog(lcDocument, "%s to be subclassed", "-[MyPageOutlineItem setupView:dpi:]");
}

void MyPageOutlineItem::unsetupView(MyPageView*)
{
    MyLog(lcDocument, "%s to be subclassed", "-[MyPageOutlineItem unsetupView:]");
}
