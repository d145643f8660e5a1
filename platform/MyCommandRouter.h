#pragma once
// Menu commands find their receiver the way the original platform's responder chain did.
//
// A command is the name of an invokable method that takes the sender:
//     Q_INVOKABLE void actionZoomIn(QObject* sender);
// It goes to the first object of the chain that has such a method:
//   the focused widget, then the controllers inserted after it (the last inserted first), then its parent widget
//   and the controllers inserted after that, and so on up to the window; then, when the focus was outside the
//   window's pane in use, that pane's view and its parents in the same way; then the window's document; then the
//   application's responders in the order they were added (the application delegate, the document controller).
// A receiver that also has
//     Q_INVOKABLE bool validateMenuItem(QAction* item);
// decides whether a menu item of its command is enabled (and may retitle it); otherwise an item is enabled exactly
// when some object of the chain has its command.
//
// A text being typed (a line edit, a text view) answers the standard editing commands itself, each enabled only
// when it has something to act on, but for Undo and Redo, which are the document's while the typing has nothing
// for them (MyTextEditingCommands); a window whose keyboard is nowhere starts the chain at its edit in progress
// (MyEditInProgress). Other widgets answer "undo", "redo", "cut", "copy",
// "paste" and "selectAll" with their own slots, and lists answer "selectAll" only when they can select several
// rows. A menu of the bar closed with Escape gives the keyboard back to the widget that had it.
// Commands of the original platform keep their names, but "delete:" (a C++ keyword) becomes "deleteSelection":
// "undo", "redo", "cut", "copy", "paste", "deleteSelection", "selectAll", "performClose", "performZoom",
// "saveDocument", "saveDocumentAs", "revertDocumentToSaved", "newDocument", "openDocument", "terminate".
// Main thread only.
#include <QByteArray>
#include <QList>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace MyCommandRouter {

// Puts a controller into the chain right after a view, as a controller that is not a view does to reach the
// commands sent while its view (or a child of it) has the keyboard focus. It leaves the chain when either dies.
void insertResponder(QObject* responder, QWidget* afterView);
void removeResponder(QObject* responder);
// The document of a window: asked after the window's own widgets.
void setWindowDocument(QWidget* window, QObject* document);
// The pane in use of a window: the view after which the pane's controller joined the chain. When the keyboard is
// elsewhere in the window (another column, the toolbar, a scroll area's background, the menu bar, no widget),
// the chain goes on from that view after the window's own widgets, before the document; so the commands of the
// pane in use are reached whatever holds the keyboard in its window.
void setPaneInUse(QWidget* window, QWidget* paneView);
// Application-wide receivers asked last, in the order added.
void addApplicationResponder(QObject* responder);
void removeApplicationResponder(QObject* responder);

// The chain from a widget; with no widget, from the focused widget or else the active window. A window stands
// for the widget that has the focus in it; the menu bar or an open menu stands for the widget that had the focus
// in that window before the menus took it (the user walking the menus with the keys, or after Escape).
QList<QObject*> responderChain(QWidget* from = nullptr);
QObject* targetForAction(const QByteArray& command, QWidget* from = nullptr);
// Sends the command along the chain; false when no object took it.
bool sendAction(const QByteArray& command, QObject* sender, QWidget* from = nullptr);

// Makes a menu item send a command along the chain when triggered (a beep when nobody takes it).
void bindAction(QAction* item, const QByteArray& command);
QByteArray commandOfItem(const QAction* item);
// Whether the item's command has a receiver that accepts it now.
bool validateItem(QAction* item, QWidget* from = nullptr);
// Validates the menu's items each time it opens. While it is closed its items stay enabled, so that a key
// equivalent reaches the validation at the moment it is pressed.
void watchMenu(QMenu* menu);

} // namespace MyCommandRouter
