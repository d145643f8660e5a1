#pragma once
// The one text editor of a form view, lent to whichever field or text area the user edits in place. As a field
// editor (one line) Return, Tab and Backtab end the edit; as a multi-line editor (text areas) Return starts a
// new line and Tab types a tab. Escape puts back the text the edit started with and ends the edit. An edit also
// ends when the editor loses the keyboard to another element of its window (a click elsewhere, a save); it
// stays open while its window is inactive. Each end tells the widget being edited how the user left it.
// A keystroke, a paste or a drop that would leave a text the widget refuses (one that a field's single line
// cannot show whole) is refused with a beep, and the text stays as it was.
// Main thread only.
#include <QString>
#include <QTextEdit>

class MyInputWidget;

// How an edit ended, as the widget being edited learns it.
enum MyTextMovement : int {
    MyOtherTextMovement = 0, // focus moved elsewhere
    MyReturnTextMovement = 0x10,
    MyTabTextMovement = 0x11,
    MyBacktabTextMovement = 0x12,
    MyCancelTextMovement = 0x17, // Escape
};

class MyFieldEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit MyFieldEditor(QWidget* parent = nullptr);

    // The widget being edited, not owned; none while no edit is open.
    MyInputWidget* delegate() const { return _delegate; }
    void setDelegate(MyInputWidget* delegate) { _delegate = delegate; }

    // The text that an edit starts with, all selected; Escape comes back to it.
    void setEditedText(const QString& text);
    // One line: Return, Tab and Backtab end the edit.
    bool isFieldEditor() const { return _isFieldEditor; }
    void setFieldEditor(bool isFieldEditor) { _isFieldEditor = isFieldEditor; }

    // Ends the open edit, if any, telling its widget the movement (the widget is forgotten first, so an end
    // never runs twice).
    void endEditing(MyTextMovement movement);
    // The end forced by the document before a save, a close or a revert, whether the editor has the keyboard
    // or not (its window may be in the background).
    Q_INVOKABLE void endEditingFor(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Whether the widget takes the text that replaces the selection by the inserted one; a change that
    // shortens the text is always taken, so that a text already too long can still be cut down.
    bool takesInsertion(const QString& inserted) const;

    MyInputWidget* _delegate = nullptr;
    QString _editedText;
    bool _isFieldEditor = true;
};
