#pragma once
// The edit in progress of a window, kept by one owner per window, as the original platform kept it in its field
// editor and first responder. Every text editor of ours (the toolbar's fields, the tables' cell editors, the log
// form's field editor) registers as its edit starts, saying what ending means for it, and the owner alone decides
// when the edit ends, by the same rules for all:
// - it ends when the keyboard goes to another control of the same window, directly or after the menus held it;
//   Return and Tab enter it (the editor reports the key), Escape cancels it (the editor reports the key);
// - it stays open while a menu, the menu bar or a pop-up holds the keys, and while the window or the program is
//   inactive; when the window is active again the keyboard goes back to it, even from the menu bar;
// - a command that needs the values (save, close, print, revert, an export) and every change of the document (a
//   job, an undo, a redo) enter it first, whatever holds the keyboard (MyDocumentBase::enterEditInProgress);
// - a text that the editor refuses is told on every way out, with a beep and a note next to the editor; after
//   Return the edit stays open for the text to be corrected, on any other way out the value is put back.
// Main thread only.
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// How an edit comes to its end.
enum class MyEditEnd {
    Return, // entered from the keyboard; the keyboard stays where the editor keeps it
    Tab, // entered; the editor moves on to the next control
    Backtab, // entered; the editor moves back to the previous control
    Leave, // the keyboard went to another control of the window
    Command, // a command of the document needs the values
    Cancel, // Escape: the value is put back
};

// What ending means for one editor.
struct MyEdit {
    // The widget being typed in (a line edit, a text view).
    QPointer<QWidget> editor;
    // Why the typed text cannot be entered, or nothing when it can (always nothing when left unset).
    std::function<QString()> refusal;
    // Enters the typed text and closes the editor as the way out asks.
    std::function<void(MyEditEnd)> enter;
    // Drops the typing and shows the value again; a cell editor closes, a field keeps the keyboard.
    std::function<void(MyEditEnd)> putBack;
    // Whether the edit is over once the value is put back (a cell editor); a field stays in edit.
    bool closesWhenPutBack = false;
};

class MyEditInProgress : public QObject {
    Q_OBJECT
public:
    // The owner of the edit in progress of the window of `widget`, made when first asked for; it goes with the
    // window.
    static MyEditInProgress& of(QWidget* widget);
    // The owner of the window of `widget`, if one was made.
    static MyEditInProgress* find(const QWidget* widget);

    // An edit starts. Another editor's edit still open is ended first, as if the keyboard had left it; the same
    // editor registering again takes the new description.
    void begin(MyEdit edit);
    // Ends the edit in progress (only when it is `editor`'s, if given). False when the edit stays open: a text
    // refused on Return stays to be corrected.
    bool end(MyEditEnd how, const QWidget* editor = nullptr);
    // The editor closed on its own (its table reloaded, its form went away): nothing is entered.
    void forget(const QWidget* editor);
    // The window goes away with its document: the edit is dropped and nothing more is entered.
    void drop();

    // The widget being typed in, if an edit is open.
    QWidget* editor() const { return _edit.editor.data(); }
    bool isOpen() const { return !_edit.editor.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MyEditInProgress(QWidget* window);
    void keyboardDidMove(QWidget* now);
    void takeBackTheKeyboard();
    MyEdit close();

    QWidget* _window;
    MyEdit _edit;
};
