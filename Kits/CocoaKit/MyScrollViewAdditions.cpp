#include "MyScrollViewAdditions.h"

#include <QAbstractScrollArea>

namespace MyScrollViewAdditions {

QSize fullContentSize(const QAbstractScrollArea* scrollArea)
{
    // Qt's own answer to "the viewport if the scroll bars had nothing to scroll": the frame, the viewport margins
    // and the scroll bars whose policy is always-on are taken off.
    return scrollArea->maximumViewportSize();
}

} // namespace MyScrollViewAdditions
