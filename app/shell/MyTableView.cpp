#include "MyTableView.h"

#include "MyCellEditorDelegate.h"
#include "MyCommandRouter.h"

#include <QApplication>
#include <QStyleOptionViewItem>

namespace {

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return int(a + (b - a) * share + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

} // namespace

MyTableView::MyTableView(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new MyCellEditorDelegate(this));
    // The selection's colours follow the keyboard, which its own focus events miss when it goes between the
    // table's cell editor, the menu bar and the other table, and the window's activation.
    _focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if ((old && old->window() == window()) || (now && now->window() == window()))
            viewport()->update();
    });
}

MyTableView::~MyTableView()
{
    // The window moves its focus while its widgets are destroyed.
    disconnect(_focusWatch);
}

void MyTableView::abortEditing()
{
    QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return;
    const QWidget* keyboard = window()->focusWidget();
    const bool editorHadKeyboard = keyboard && (keyboard == editor || editor->isAncestorOf(keyboard));
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (editorHadKeyboard)
        setFocus(Qt::OtherFocusReason);
}

bool MyTableView::hasTheKeyboard() const
{
    // The chain of the table's window starts where its keyboard is, the menus aside.
    const QList<QObject*> chain = MyCommandRouter::responderChain(window());
    const auto* holder = chain.isEmpty() ? nullptr : qobject_cast<const QWidget*>(chain.first());
    return holder && (holder == this || isAncestorOf(holder));
}

QPalette MyTableView::selectionPalette() const
{
    QPalette shown = palette();
    if (shown.color(QPalette::Inactive, QPalette::Highlight) == shown.color(QPalette::Active, QPalette::Highlight)) {
        const QColor text = shown.color(QPalette::Inactive, QPalette::Text);
        shown.setColor(QPalette::Inactive, QPalette::Highlight,
                       mixed(shown.color(QPalette::Inactive, QPalette::Base), text, 0.2));
        shown.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    }
    return shown;
}

void MyTableView::initViewItemOption(QStyleOptionViewItem* option) const
{
    // The styles paint with the inactive colours an option that is not active. Qt's own option is active only
    // while the table itself has the focus, not while its cell editor or the menu bar has it.
    QTableView::initViewItemOption(option);
    if (isActiveWindow() && hasTheKeyboard())
        option->state |= QStyle::State_Active;
    else
        option->state &= ~QStyle::State_Active;
    const QPalette shown = selectionPalette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        option->palette.setColor(QPalette::Inactive, role, shown.color(QPalette::Inactive, role));
}
