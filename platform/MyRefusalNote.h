#pragma once
// A text refused as its edit ends is told next to its editor: the beep, which most desktops leave silent, and a
// note under the editor, which stays until the next key or click (or a few seconds). A tooltip would not do: the
// release of the click that ended the edit hides it at once. The note keeps under its editor as the window lays
// itself out again, under the editor's cell once a cell editor has closed, and goes when there is nothing left to
// be next to (the editor hidden or greyed, the cell's row gone) or a question blocks the window. Main thread only.
#include <QRect>
#include <QString>

class QWidget;

namespace MyRefusalNote {

void tell(QWidget* nextTo, const QString& text);
// The note told next to this editor, if it is shown, goes: its edit is over.
void withdraw(const QWidget* nextTo);
// The text of the note shown in the window of `widget`, or nothing.
QString shownText(const QWidget* widget);
// Where that note sits, in its window's coordinates, or an empty rectangle.
QRect shownPlace(const QWidget* widget);

} // namespace MyRefusalNote
