/*
 * Fallbacks for subclasses that do not override select or name: each logs a line, and name returns
 * a null string.
 */
#include "MyOutlineItem.h"

#include "DocumentLog.h"

MyOutlineItem::MyOutlineItem(MyOutlineItemController* controller, QObject* parent)
    : QObject(parent)
    , _controller(controller)
{
}

void MyOutlineItem::select()
{
    MyLog(lcDocument, "%s must be subclassed", "-[MyOutlineItem select]");
}

QString MyOutlineItem::name() const
{
    MyLog(lcDocument, "%s must be subclassed", "-[MyOutlineItem name]");
    return {};
}
