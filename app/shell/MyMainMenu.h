#pragma once
// The application's menus, given to each document window's menu bar. Every item sends its command along the
// command router, so it reaches the pane in use, the document or the application delegate.
class QMainWindow;

namespace MyMainMenu {

void install(QMainWindow* window);

} // namespace MyMainMenu
