#include "MyCommandRouter.h"

#include "MyBeep.h"
#include "MyEditInProgress.h"
#include "MyTextEditingCommands.h"
#include "MyTextUnderTheMenuBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace {

const char* const commandProperty = "myCommand";
// The item's own title, which a receiver's validation may change ("Undo Delete Waypoint"): a text being typed
// shows it again.
const char* const plainTitleProperty = "myPlainTitle";

// What the chain knows of one window.
struct WindowEntry {
    QPointer<QObject> document;
    // The view of the pane in use: the chain goes on from it when the keyboard is elsewhere in the window.
    QPointer<QWidget> paneInUse;
    // The widget that had the keyboard focus last, menus aside.
    QPointer<QWidget> focusBeforeMenus;
};

struct Registry {
    QHash<QWidget*, QList<QPointer<QObject>>> inserted; // view -> controllers after it, the last inserted first
    QHash<const QWidget*, WindowEntry> windows;
    QList<QPointer<QObject>> application;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

WindowEntry& windowEntry(QWidget* window)
{
    Registry& r = registry();
    auto found = r.windows.find(window);
    if (found == r.windows.end()) {
        found = r.windows.insert(window, WindowEntry());
        QObject::connect(window, &QObject::destroyed, [window] { registry().windows.remove(window); });
    }
    return *found;
}

WindowEntry windowEntryOf(const QWidget* window)
{
    return registry().windows.value(window);
}

bool isMenu(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// The undo keys in a text widget run the same Undo and Redo as the menu's: the text's while it answers them (its
// own history ends where the typing began), otherwise the document's, through the menu's items.
class UndoKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            || !MyTextEditingCommands::isTextWidget(watched))
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const QByteArray command = key->matches(QKeySequence::Undo) ? "undo"
                                   : key->matches(QKeySequence::Redo) ? "redo"
                                                                       : QByteArray();
        if (command.isEmpty())
            return QObject::eventFilter(watched, event);
        const bool answers = MyTextEditingCommands::answers(watched, command);
        if (type == QEvent::ShortcutOverride) {
            // Taken by the text when it answers; otherwise left to the menu's shortcut.
            if (answers)
                return QObject::eventFilter(watched, event);
            event->ignore();
            return true;
        }
        if (!answers)
            return QObject::eventFilter(watched, event);
        MyTextEditingCommands::perform(watched, command);
        key->accept();
        return true;
    }
};

// The menu bar takes the keyboard focus while the user walks the menus with the keys, and keeps it after Escape
// closes a menu: the commands are still the pane's, so the chain starts where the focus was in that window before
// the menus took it. Each window remembers its own, so that a sheet or a dialog that takes the focus for a while
// leaves the document window's unchanged. Tracking starts when the first menu is made.
void trackFocusBeforeMenus()
{
    static QPointer<QObject> tracker;
    if (tracker || !qApp)
        return;
    tracker = new QObject(qApp);
    qApp->installEventFilter(new UndoKeys(tracker));
    MyTextUnderTheMenuBar::install();
    if (QWidget* focus = QApplication::focusWidget(); focus && !isMenu(focus))
        windowEntry(focus->window()).focusBeforeMenus = focus;
    QObject::connect(qApp, &QApplication::focusChanged, tracker, [](QWidget*, QWidget* now) {
        if (now && !isMenu(now))
            windowEntry(now->window()).focusBeforeMenus = now;
    });
}

QWidget* focusBeforeMenusIn(const QWidget* window)
{
    QWidget* widget = windowEntryOf(window).focusBeforeMenus.data();
    return widget && widget->window() == window ? widget : nullptr;
}

// Appends a widget, the controllers inserted after it and its parents with theirs, up to the window or to a
// widget that the chain already holds. Answers the window when it was reached.
QWidget* appendWidgetChain(QList<QObject*>& chain, QWidget* from)
{
    const Registry& r = registry();
    for (QWidget* widget = from; widget && !chain.contains(widget); widget = widget->parentWidget()) {
        chain << widget;
        for (const QPointer<QObject>& responder : r.inserted.value(widget))
            if (responder)
                chain << responder.data();
        if (widget->isWindow())
            return widget;
    }
    return nullptr;
}

QMetaMethod methodOf(const QObject* object, const QByteArray& command, const char* arguments)
{
    const QByteArray signature = QMetaObject::normalizedSignature(command + arguments);
    const int index = object->metaObject()->indexOfMethod(signature.constData());
    return index < 0 ? QMetaMethod() : object->metaObject()->method(index);
}

// A list that selects one row at most has nothing to select all of: the command is left to the pane in use.
bool selectsOneRowAtMost(const QObject* object)
{
    const auto* list = qobject_cast<const QAbstractItemView*>(object);
    return list
        && (list->selectionMode() == QAbstractItemView::SingleSelection
            || list->selectionMode() == QAbstractItemView::NoSelection);
}

QMetaMethod commandMethod(const QObject* object, const QByteArray& command)
{
    const QMetaMethod method = methodOf(object, command, "(QObject*)");
    if (method.isValid() || !object->isWidgetType() || !MyTextEditingCommands::isStandardEditingCommand(command))
        return method;
    // A text answers through MyTextEditingCommands alone: its own undo() slot would swallow an Undo it has nothing for.
    if (MyTextEditingCommands::isTextWidget(object) || (command == "selectAll" && selectsOneRowAtMost(object)))
        return QMetaMethod();
    return methodOf(object, command, "()");
}

bool hasCommand(const QObject* object, const QByteArray& command)
{
    return MyTextEditingCommands::answers(object, command) || commandMethod(object, command).isValid();
}

// A menu of the bar closed with Escape gives the keyboard back to where it was, as on the original platform;
// Qt's menu bar would keep it for walking the menus with the arrow keys, and a field being typed in, or a cell
// editor, would lose it (and end its edit) to the bar.
class EscapeClosesMenu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape
            || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        QMenuBar* bar = barOf(menu);
        if (!bar)
            return QObject::eventFilter(watched, event);
        menu->hide();
        // A menu opened from the keyboard (Alt and its letter) left the bar holding the keys: the bar's own
        // Escape gives them back to the widget that had them.
        if (bar->hasFocus()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &escape);
        }
        return true;
    }

private:
    static QMenuBar* barOf(const QMenu* menu)
    {
        for (QObject* owner : menu->menuAction()->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(owner))
                return bar;
        return nullptr;
    }
};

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
    windowEntry(window).document = document;
}

void setPaneInUse(QWidget* window, QWidget* paneView)
{
    windowEntry(window).paneInUse = paneView;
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
    // A window whose keyboard is nowhere (the menus closed, the window given back) still has its edit in progress.
    if (from && from->isWindow() && !from->focusWidget())
        if (MyEditInProgress* edit = MyEditInProgress::find(from); edit && edit->isOpen())
            from = edit->editor();
    if (from && isMenu(from)) {
        // An open menu is a window of its own, over the active window.
        QWidget* window = qobject_cast<QMenu*>(from) ? QApplication::activeWindow() : from->window();
        QWidget* before = window ? focusBeforeMenusIn(window) : nullptr;
        from = before ? before : window;
    }
    QList<QObject*> chain;
    if (QWidget* window = appendWidgetChain(chain, from)) {
        const WindowEntry entry = windowEntryOf(window);
        // The pane in use is reached from anywhere in its window: the source list, a scroll area's background,
        // the toolbar, or no widget at all.
        if (QWidget* pane = entry.paneInUse.data(); pane && window->isAncestorOf(pane))
            appendWidgetChain(chain, pane);
        if (entry.document)
            chain << entry.document.data();
    }
    for (const QPointer<QObject>& responder : registry().application)
        if (responder)
            chain << responder.data();
    return chain;
}

QObject* targetForAction(const QByteArray& command, QWidget* from)
{
    for (QObject* responder : responderChain(from))
        if (hasCommand(responder, command))
            return responder;
    return nullptr;
}

bool sendAction(const QByteArray& command, QObject* sender, QWidget* from)
{
    QObject* target = targetForAction(command, from);
    if (!target)
        return false;
    if (MyTextEditingCommands::answers(target, command))
        return MyTextEditingCommands::perform(target, command);
    const QMetaMethod method = commandMethod(target, command);
    if (method.parameterCount() == 0)
        method.invoke(target, Qt::DirectConnection);
    else
        method.invoke(target, Qt::DirectConnection, Q_ARG(QObject*, sender));
    return true;
}

void bindAction(QAction* item, const QByteArray& command)
{
    trackFocusBeforeMenus();
    item->setProperty(commandProperty, command);
    item->setProperty(plainTitleProperty, item->text());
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
    if (MyTextEditingCommands::answers(target, commandOfItem(item))) {
        // No route action's name over typing that the item would not undo.
        if (const QVariant plain = item->property(plainTitleProperty); plain.isValid())
            item->setText(plain.toString());
        return MyTextEditingCommands::canPerform(target, commandOfItem(item));
    }
    const QMetaMethod validate = methodOf(target, "validateMenuItem", "(QAction*)");
    if (!validate.isValid())
        return true;
    bool enabled = true;
    validate.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(bool, enabled), Q_ARG(QAction*, item));
    return enabled;
}

void watchMenu(QMenu* menu)
{
    trackFocusBeforeMenus();
    menu->installEventFilter(new EscapeClosesMenu(menu));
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
