#include "MyTextUnderTheMenuBar.h"

#include "MyTextEditingCommands.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

namespace {

// The keyboard going to the menu bar is told to a text widget as the keyboard going to a menu: it keeps its
// selection, and the menu bar gives the keyboard back to it.
class KeepsTheSelection : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut || static_cast<QFocusEvent*>(event)->reason() != Qt::MenuBarFocusReason
            || !MyTextEditingCommands::isTextWidget(watched))
            return QObject::eventFilter(watched, event);
        QFocusEvent asForAMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(watched, &asForAMenu);
        return true;
    }
};

} // namespace

namespace MyTextUnderTheMenuBar {

void install()
{
    static QPointer<QObject> filter;
    if (filter || !qApp)
        return;
    filter = new KeepsTheSelection(qApp);
    qApp->installEventFilter(filter);
}

} // namespace MyTextUnderTheMenuBar
