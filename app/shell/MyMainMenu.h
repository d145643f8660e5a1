#pragma once
// The application's menus, given to each document window's menu bar. Every item sends its command along the
// command router, so it reaches the pane in use, the document or the application delegate. The menus that the
// application delegate keeps current are shared by every window.
class QMainWindow;
struct MyApplicationMenus;

namespace MyMainMenu {

void install(QMainWindow* window, const MyApplicationMenus* applicationMenus = nullptr);

} // namespace MyMainMenu
