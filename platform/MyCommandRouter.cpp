#include "MyCommandRouter.h"

#include "MyBeep.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace {

const char* const commandProperty = "myCommand";

struct Registry {
    QHash<QWidget*, QList<QPointer<QObject>>> inserted; // view -> controllers after it, the last inserted first
    QHash<QWidget*, QPointer<QObject>> documents;
    QList<QPointer<QObject>> application;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

bool isMenu(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// The menu bar takes the keyboard focus while the user walks the menus with the keys: the commands are still
// the pane's, so the chain starts where the focus was before the menus took it.
// Tracking starts when the first menu is made.
class FocusBeforeMenus : public QObject {
public:
    static FocusBeforeMenus* track()
    {
        static QPointer<FocusBeforeMenus> tracker;
        if (!tracker && qApp) {
            tracker = new FocusBeforeMenus;
            tracker->setParent(qApp);
            tracker->_widget = QApplication::focusWidget();
            QObject::connect(qApp, &QApplication::focusChanged, tracker, [](QWidget*, QWidget* now) {
                if (now && !isMenu(now))
                    tracker->_widget = now;
            });
        }
        return tracker;
    }

    static QWidget* in(const QWidget* window)
    {
        FocusBeforeMenus* tracker = track();
        QWidget* widget = tracker ? tracker->_widget.data() : nullptr;
        return widget && !isMenu(widget) && widget->window() == window ? widget : nullptr;
    }

private:
    QPointer<QWidget> _widget;
};

QMetaMethod methodOf(const QObject* object, const QByteArray& command, const char* arguments)
{
    const QByteArray signature = QMetaObject::normalizedSignature(command + arguments);
    const int index = object->metaObject()->indexOfMethod(signature.constData());
    return index < 0 ? QMetaMethod() : object->metaObject()->method(index);
}

// Text widgets (QLineEdit, QTextEdit, ...) answer the standard editing commands with their own slots, which
// take no sender, as the original platform's field editor did.
bool isStandardEditingCommand(const QByteArray& command)
{
    static const QByteArrayList commands {"undo", "redo", "cut", "copy", "paste", "selectAll"};
    return commands.contains(command);
}

QMetaMethod commandMethod(const QObject* object, const QByteArray& command)
{
    const QMetaMethod method = methodOf(object, command, "(QObject*)");
    if (method.isValid() || !object->isWidgetType() || !isStandardEditingCommand(command))
        return method;
    return methodOf(object, command, "()");
}

} // namespace

namespace MyCommandRouter {

void insertResponder(QObject* responder, QWidget* afterView)
{
    removeResponder(responder);
    Registry& r = registry();
    const bool known = r.inserted.contains(afterView);
    r.inserted[afterView].prepend(responder);
    if (!known)
        QObject::connect(afterView, &QObject::destroyed, [afterView] { registry().inserted.remove(afterView); });
}

void removeResponder(QObject* responder)
{
    for (auto& list : registry().inserted)
        list.removeAll(responder);
}

void setWindowDocument(QWidget* window, QObject* document)
{
    Registry& r = registry();
    const bool known = r.documents.contains(window);
    if (document)
        r.documents.insert(window, document);
    else
        r.documents.remove(window);
    if (!known && document)
        QObject::connect(window, &QObject::destroyed, [window] { registry().documents.remove(window); });
}

void addApplicationResponder(QObject* responder)
{
    removeApplicationResponder(responder);
    registry().application.append(responder);
}

void removeApplicationResponder(QObject* responder)
{
    registry().application.removeAll(responder);
}

QList<QObject*> responderChain(QWidget* from)
{
    if (!from)
        from = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (from && from->isWindow() && from->focusWidget())
        from = from->focusWidget();
    if (from && isMenu(from)) {
        // An open menu is a window of its own, over the active window.
        QWidget* window = qobject_cast<QMenu*>(from) ? QApplication::activeWindow() : from->window();
        QWidget* before = window ? FocusBeforeMenus::in(window) : nullptr;
        from = before ? before : window;
    }
    const Registry& r = registry();
    QList<QObject*> chain;
    for (QWidget* widget = from; widget; widget = widget->parentWidget()) {
        chain << widget;
        for (const QPointer<QObject>& responder : r.inserted.value(widget))
            if (responder)
                chain << responder.data();
        if (widget->isWindow()) {
            if (QObject* document = r.documents.value(widget))
                chain << document;
            break;
        }
    }
    for (const QPointer<QObject>& responder : r.application)
        if (responder)
            chain << responder.data();
    return chain;
}

QObject* targetForAction(const QByteArray& command, QWidget* from)
{
    for (QObject* responder : responderChain(from))
        if (commandMethod(responder, command).isValid())
            return responder;
    return nullptr;
}

bool sendAction(const QByteArray& command, QObject* sender, QWidget* from)
{
    QObject* target = targetForAction(command, from);
    if (!target)
        return false;
    const QMetaMethod method = commandMethod(target, command);
    if (method.parameterCount() == 0)
        method.invoke(target, Qt::DirectConnection);
    else
        method.invoke(target, Qt::DirectConnection, Q_ARG(QObject*, sender));
    return true;
}

void bindAction(QAction* item, const QByteArray& command)
{
    FocusBeforeMenus::track();
    item->setProperty(commandProperty, command);
    QObject::connect(item, &QAction::triggered, item, [item] {
        const QByteArray command = commandOfItem(item);
        if (!validateItem(item) || !sendAction(command, item))
            MyBeep();
    });
}

QByteArray commandOfItem(const QAction* item)
{
    return item->property(commandProperty).toByteArray();
}

bool validateItem(QAction* item, QWidget* from)
{
    QObject* target = targetForAction(commandOfItem(item), from);
    if (!target)
        return false;
    const QMetaMethod validate = methodOf(target, "validateMenuItem", "(QAction*)");
    if (!validate.isValid())
        return true;
    bool enabled = true;
    validate.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(bool, enabled), Q_ARG(QAction*, item));
    return enabled;
}

void watchMenu(QMenu* menu)
{
    FocusBeforeMenus::track();
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        for (QAction* item : menu->actions())
            if (!commandOfItem(item).isEmpty())
                item->setEnabled(validateItem(item));
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
        for (QAction* item : menu->actions())
            if (!commandOfItem(item).isEmpty())
                item->setEnabled(true);
    });
}

} // namespace MyCommandRouter
