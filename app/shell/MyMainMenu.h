#pragma once
// The application's menus, given to the menu bar of every window (document windows, the atlas window, the
// preferences, about and software update windows), as the desktop the program comes from has one menu bar for
// all. Every item sends its command along the command router, so it reaches the pane in use, the window's
// controller, the document or the application delegate. The menus that the application delegate keeps current
// are shared by every window.
class QWidget;
struct MyApplicationMenus;

namespace MyMainMenu {

// A main window's menu bar; a window without one gets a menu bar at the top of its layout.
void install(QWidget* window, const MyApplicationMenus* applicationMenus = nullptr);

} // namespace MyMainMenu
