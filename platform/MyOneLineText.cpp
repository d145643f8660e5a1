/*
 * Makes foreign text one line before a QLineEdit takes it in. An event filter owned by the field
 * looks at paste keys, middle-button releases, drops, input-method commits and the context menu,
 * and leaves the event to the field where nothing needs changing. Otherwise the text goes through
 * fromText and enters either by paste or by an altered copy of the event sent to the same field.
 * That copy meets the filter again, but holds no break any more and so passes through to the
 * field.
 */
#include "MyOneLineText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// The field closes a step of its undo when its caret moves (and before it removes a selection): the text
// inserted between two such closings is taken back alone, as a paste of its own is.
void closeUndoStep(QLineEdit* field)
{
    // Moving the caret would drop a selection, and in an empty field it has nowhere to go.
    if (field->hasSelectedText() || field->text().isEmpty())
        return;
    const int caret = field->cursorPosition();
    // One place aside and back: a caret at 5 visits 4, and one at 0 visits 1, which exists because
    // the text is not empty.
    field->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    field->setCursorPosition(caret);
}

void insertAsOneStep(QLineEdit* field, const QString& text)
{
    // Empty text still goes on when something is selected, because insert() deletes the selection
    // first.
    if (text.isEmpty() && !field->hasSelectedText())
        return;
    closeUndoStep(field);
    field->insert(text);
    // Closes the step behind the text as well, so that what is typed next is not undone together
    // with it.
    closeUndoStep(field);
}

// Marks the filter among the field's children, which is how keepOnOneLine recognises a field it
// has already treated.
const char* const filterName = "myOneLineFilter";

// Every way text comes into a line edit other than a key typing it.
class OneLineFilter : public QObject {
public:
    explicit OneLineFilter(QLineEdit* field)
        : QObject(field)
    {
        setObjectName(QLatin1String(filterName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QLineEdit*>(watched);
        // A read-only field takes in no text, so its events stay untouched, its context menu
        // included.
        if (!field || field->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return pasteKey(field, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease:
            return pasteSelection(field, static_cast<QMouseEvent*>(event));
        case QEvent::Drop:
            return drop(field, static_cast<QDropEvent*>(event));
        case QEvent::InputMethod:
            return commit(field, static_cast<QInputMethodEvent*>(event));
        case QEvent::ContextMenu:
            return showMenu(field, static_cast<QContextMenuEvent*>(event));
        default:
            return false;
        }
    }

private:
    static bool pasteKey(QLineEdit* field, QKeyEvent* key)
    {
        // A paste key is handled here with or without line breaks, since paste() itself hands
        // plain clipboard text back to the field.
        if (!key->matches(QKeySequence::Paste))
            return false;
        // Shift+Control+Insert pastes the selection where the system has one, as the field does it.
        const bool selection = key->key() == Qt::Key_Insert
                               && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && QGuiApplication::clipboard()->supportsSelection();
        MyOneLineText::paste(field, selection ? QClipboard::Selection : QClipboard::Clipboard);
        key->accept();
        return true;
    }

    static bool pasteSelection(QLineEdit* field, QMouseEvent* mouse)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()
            || !MyOneLineText::hasLineBreak(clipboard->text(QClipboard::Selection)))
            return false;
        MyOneLineText::paste(field, QClipboard::Selection);
        return true;
    }

    // The drop goes on with the text made one line.
    static bool drop(QLineEdit* field, QDropEvent* drop)
    {
        const QMimeData* data = drop->mimeData();
        if (!data || !data->hasText() || !MyOneLineText::hasLineBreak(data->text()))
            return false;
        // The copy offers plain text only. It and its data can live on the stack because sendEvent
        // returns after the field has dealt with them.
        QMimeData oneLine;
        oneLine.setText(MyOneLineText::fromText(data->text()));
        QDropEvent copy(drop->position(), drop->possibleActions(), &oneLine, drop->buttons(), drop->modifiers());
        QCoreApplication::sendEvent(field, &copy);
        // The outcome is carried back to the original event, so the source of the drag learns what
        // was done with the copy.
        drop->setDropAction(copy.dropAction());
        drop->setAccepted(copy.isAccepted());
        return true;
    }

    static bool commit(QLineEdit* field, QInputMethodEvent* input)
    {
        if (!MyOneLineText::hasLineBreak(input->commitString()))
            return false;
        // Only the committed text changes. The text still being composed, its attributes and the
        // range to replace go over as they came.
        QInputMethodEvent copy(input->preeditString(), input->attributes());
        copy.setCommitString(MyOneLineText::fromText(input->commitString()), input->replacementStart(),
                             input->replacementLength());
        QCoreApplication::sendEvent(field, &copy);
        input->setAccepted(copy.isAccepted());
        return true;
    }

    // The field's own menu, its Paste made one line.
    static bool showMenu(QLineEdit* field, QContextMenuEvent* event)
    {
        // Another policy means the field's menu is arranged elsewhere or not wanted.
        if (field->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* menu = field->createStandardContextMenu();
        if (!menu)
            return false;
        // Its Paste is the item connected to the field's paste(), however the field's version connects it.
        for (QAction* item : menu->actions()) {
            // disconnect() answers true only if it cut a connection, so it both finds the Paste
            // item and frees it from the field's own paste(). The two forms are tried because a
            // connection made by member pointer and one made by SIGNAL and SLOT strings are cut
            // differently. Without the cut, one click would paste twice.
            const bool paste = QObject::disconnect(item, &QAction::triggered, field, &QLineEdit::paste)
                               || QObject::disconnect(item, SIGNAL(triggered()), field, SLOT(paste()));
            if (paste)
                QObject::connect(item, &QAction::triggered, field, [field] { MyOneLineText::paste(field); });
        }
        // popup() returns at once, so the menu has to outlive this function and delete itself when
        // it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }
};

} // namespace

namespace MyOneLineText {

bool hasLineBreak(const QString& text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

QString fromText(const QString& text)
{
    QString line;
    line.reserve(text.size());
    bool broken = false;
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            broken = true;
            continue;
        }
        // "\nA\r\n\nB\n" becomes "A B". The leading break finds the line empty, the run before B
        // only sets the flag again, and the last break has no character after it to bring the
        // space in. Spaces already there are kept, so a break followed by a space gives two.
        if (broken && !line.isEmpty())
            line += u' ';
        broken = false;
        line += c;
    }
    return line;
}

void keepOnOneLine(QLineEdit* field)
{
    // A second call for the same field adds no second filter.
    if (!field || field->findChild<QObject*>(QLatin1String(filterName), Qt::FindDirectChildrenOnly))
        return;
    field->installEventFilter(new OneLineFilter(field));
}

void paste(QLineEdit* field, QClipboard::Mode mode)
{
    if (!field || field->isReadOnly())
        return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    // The field's own paste() reads only the clipboard, so text from the selection is inserted
    // below even when it has no break.
    if (!hasLineBreak(clip) && mode == QClipboard::Clipboard) {
        field->paste();
        return;
    }
    if (mode == QClipboard::Selection)
        field->deselect(); // the middle button inserts at the caret it placed
    // A clip made up of breaks alone arrives here empty: it removes selected text and otherwise
    // does nothing.
    insertAsOneStep(field, fromText(clip));
}

} // namespace MyOneLineText
