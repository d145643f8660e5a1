/*
 * Makes a group item; the five reserved slots set no limit.
 */
#include "MyGroupOutlineItem.h"

MyGroupOutlineItem::MyGroupOutlineItem(MyOutlineItemController* controller, QObject* parent)
    : MyOutlineItem(controller, parent)
{
    _childArray.reserve(5);
}
