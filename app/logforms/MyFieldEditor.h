#pragma once
// The one text editor of a form view, lent to whichever field or text area the user edits in place. Its edit is
// the window's edit in progress (MyEditInProgress), which decides when it ends: as a field editor (one line)
// Return, Tab and Backtab end the edit; as a multi-line editor (text areas) Return starts a new line and Tab types
// a tab. Escape puts back the text the edit started with, all selected, and the keyboard stays. An edit also ends
// when the keyboard goes to another element of its window (a click elsewhere) or a command needs the values (a
// save); the menus and the window going to the background leave it open. Each end tells the widget being edited
// how the user left it.
// A keystroke, a paste, a drop or an input method's text that would leave a text the widget refuses (one that a
// field's single line cannot show whole) is refused with a beep, and the text stays as it was. A field's pasted,
// dropped or committed line breaks come in as spaces, and are measured so.
// Main thread only.
#include <QString>
#include <QTextEdit>

class MyInputWidget;
enum class MyEditEnd;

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

    // The edit of the widget just set as delegate starts: the window's edit in progress learns it.
    void beginEditing();
    // Ends the open edit the way `how` says, as the window's edit in progress does it.
    void finishEditing(MyEditEnd how);
    // Ends the open edit, if any, telling its widget the movement (the widget is forgotten first, so an end
    // never runs twice).
    void endEditing(MyTextMovement movement);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Whether the widget takes the text left by the inserted one replacing the selection, or by the input
    // method's commit. A text already too long may still be made narrower, so that it can be cut down.
    bool takesInsertion(const QString& inserted) const;
    bool takesText(const QString& result) const;
    QString textAfterCommit(const QInputMethodEvent& event) const;

    MyInputWidget* _delegate = nullptr;
    QString _editedText;
    bool _isFieldEditor = true;
};
