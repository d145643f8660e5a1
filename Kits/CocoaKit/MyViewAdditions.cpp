/*
 * Computes window frames that would show a view whole in its scroll area, applies them, and clears
 * a view's children. The preferred frame changes the window's size by the difference between the
 * view and the room the scroll area gives; the zoomed frame and the window adjustment both start
 * from it.
 */
#include "MyViewAdditions.h"

#include "CocoaKitLog.h"
#include "MyScrollViewAdditions.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace MyViewAdditions {

namespace {

const QAbstractScrollArea* enclosingScrollArea(const QWidget* view)
{
    for (const QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (const auto* scrollArea = qobject_cast<const QAbstractScrollArea*>(w))
            return scrollArea;
    return nullptr;
}

} // namespace

void removeAllSubviews(QWidget* view)
{
    const QList<QWidget*> subviews = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* subview : subviews) {
        subview->hide();
        subview->setParent(nullptr);
        // Deferred, so a child whose own event handler led here stays alive until that handler
        // returns.
        subview->deleteLater();
    }
}

QRect preferredWindowFrame(const QWidget* view)
{
    const QAbstractScrollArea* scrollArea = enclosingScrollArea(view);
    if (!scrollArea) {
        MyLog(lcCocoaKit, "%s view is not inside a scroll view", "-[NSView(MyViewAdditions) preferredWindowFrame]");
        return view->geometry();
    }
    // A view 500 wide with room for 400 widens the window by 100; a view smaller than the room
    // gives a negative difference and shrinks it.
    const QSize extra = view->size() - MyScrollViewAdditions::fullContentSize(scrollArea);
    const QRect window = view->window()->geometry();
    return QRect(window.x(), window.y(), window.width() + extra.width(), window.height() + extra.height());
}

QRect windowWillUseStandardFrame(const QWidget* view, const QRect& defaultFrame)
{
    // Edges as exclusive coordinates (x + width, y + height), which QRect::right() and bottom() are not.
    QRect p = preferredWindowFrame(view);
    const QRect& d = defaultFrame;
    const int dRight = d.x() + d.width();
    const int dBottom = d.y() + d.height();
    // Moving comes before cutting, so size is lost only when the frame cannot fit. With a default
    // frame from 0 to 800, a frame at 50 and 900 wide moves to -100, then is cut to 800 at 0.
    if (p.x() + p.width() > dRight)
        p.moveLeft(p.x() - (p.x() + p.width() - dRight));
    if (p.y() + p.height() > dBottom)
        p.moveTop(p.y() - (p.y() + p.height() - dBottom));
    if (p.x() < d.x()) {
        p.setWidth(p.width() - (d.x() - p.x()));
        p.moveLeft(d.x());
    }
    if (p.y() < d.y()) {
        p.setHeight(p.height() - (d.y() - p.y()));
        p.moveTop(d.y());
    }
    return p;
}

void adjustEnclosingWindow(QWidget* view)
{
    QWidget* window = view->window();
    const QRect preferred = preferredWindowFrame(view);
    const QRect current = window->geometry();
    if (current.width() >= preferred.width() && current.height() >= preferred.height()) {
        window->setGeometry(preferred);
        window->update();
    }
}

} // namespace MyViewAdditions
