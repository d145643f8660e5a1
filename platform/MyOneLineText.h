#pragma once
// A one-line value never holds a line break. Text that reaches a one-line editor from elsewhere (a paste by key,
// by menu or by the middle button, a drop, an input method) comes in with its line breaks made spaces, so what the
// field shows is what it holds, and what is entered, saved and exported. Main thread only.
#include <QClipboard>
#include <QString>

class QLineEdit;

namespace MyOneLineText {

// Whether the text holds a line break: CR, LF (CR LF being one), U+2028, U+2029, and NEL, VT and FF.
bool hasLineBreak(const QString& text);
// The text as one line: a run of line breaks between two lines becomes one space, and those at either end go
// (a line copied whole carries its break, which the pilot never meant to paste).
QString fromText(const QString& text);

// Keeps the field's text on one line, whichever way text comes into it.
void keepOnOneLine(QLineEdit* field);
// Pastes the clipboard's text into the field as one line, one step of the field's undo as its own paste is.
void paste(QLineEdit* field, QClipboard::Mode mode = QClipboard::Clipboard);

} // namespace MyOneLineText
