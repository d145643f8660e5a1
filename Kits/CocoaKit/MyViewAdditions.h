#pragma once
// Window sizing for a view shown in a scroll area, and subview removal. Frames are window geometries in screen
// coordinates as QWidget::geometry() gives them (y down): "the top edge" is the frame's y.
#include <QRect>

class QWidget;

namespace MyViewAdditions {

// Removes every child widget of the view, in order, and deletes it once control returns to the event loop.
void removeAllSubviews(QWidget* view);

// The window frame that would show the whole view in its enclosing scroll area, with the window's top-left corner
// where it is. Without an enclosing scroll area: a diagnostic and the view's own geometry.
QRect preferredWindowFrame(const QWidget* view);

// The zoomed window frame: the preferred frame moved and cut to fit in the default frame the system proposes.
QRect windowWillUseStandardFrame(const QWidget* view, const QRect& defaultFrame);

// Gives the window the preferred frame when its current frame is at least as wide and as high, and redraws it:
// a window never grows past what the user made it.
void adjustEnclosingWindow(QWidget* view);

} // namespace MyViewAdditions
