#pragma once
// A text refused as its edit ends is told next to its editor: the beep, which most desktops leave silent, and a
// note under the editor, which stays until the next key or click (or a few seconds). A tooltip would not do: the
// release of the click that ended the edit hides it at once. Main thread only.
#include <QString>

class QWidget;

namespace MyRefusalNote {

void tell(QWidget* nextTo, const QString& text);
// The text of the note shown in the window of `widget`, or nothing.
QString shownText(const QWidget* widget);

} // namespace MyRefusalNote
