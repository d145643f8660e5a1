#pragma once
// New windows open inside the available area of their screen (without the desktop's panels), as the original
// platform keeps them: a window too large for the area shrinks, one that runs past an edge moves back in, and a
// document window steps down and right from the one in front, starting again at the top or left of the area when
// the next step would leave it. Frames are outer frames: the window manager's title bar and borders count. Main
// thread only.
#include <QMargins>
#include <QRect>

class QScreen;
class QWidget;

namespace MyWindowPlacement {

// The window manager's frame around the window: its own once it has been framed, else that of another framed
// window (one window manager frames them alike), else none until the window is framed.
QMargins frameMargins(const QWidget* window);
// The available area of the screen the window is on, else of the primary screen; empty without a screen.
QRect availableArea(const QWidget* window);

// The window geometry (inside the frame) shrunk, then moved, so that its frame lies inside the area.
QRect fitInside(const QRect& geometry, const QMargins& frame, const QRect& area);
// The geometry one step down and right of the window in front: its frame's top left moves by one step each way;
// a way in which the frame would leave the area starts again at the area's edge.
QRect cascade(const QRect& frontGeometry, const QSize& size, const QMargins& frame, const QRect& area);

// Gives the window the geometry, fitted inside the available area of the screen that holds the geometry's
// centre (the window's own screen when none does). A window not framed yet is fitted again once its frame is
// known, when that frame passes the area.
void setGeometryInside(QWidget* window, const QRect& geometry);
// A window about to be shown for the first time: one step from the window in front when there is one, else
// centred in its screen's available area; in both cases inside that area, as above.
void placeNewWindow(QWidget* window, const QWidget* frontWindow = nullptr);

} // namespace MyWindowPlacement
