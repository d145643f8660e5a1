/*
 * Gives the Data entry its localized label and runs the stored callback when selected; an empty
 * callback does nothing.
 */
#include "MyDataOutlineItem.h"

#include "MyLocalizedString.h"

MyDataOutlineItem::MyDataOutlineItem(MyOutlineItemController* controller, std::function<void()> show, QObject* parent)
    : MyOutlineItem(controller, parent)
    , _show(std::move(show))
{
}

QString MyDataOutlineItem::name() const
{
    return MyLocalizedString(QStringLiteral("leaf-item-label-pages"));
}

void MyDataOutlineItem::select()
{
    if (_show)
        _show();
}
