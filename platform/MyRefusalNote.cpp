#include "MyRefusalNote.h"

#include "MyBeep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace {

const char* const noteName = "MyRefusalNote";
constexpr int shownFor = 6000; // milliseconds, unless a key or a click comes first

// A label over the window's contents, looking like a tooltip, that the next key or click takes away. It keeps
// under its editor as the window lays itself out again, and under the editor's cell once a cell editor has closed
// on the value put back; it goes when there is nothing left to be next to (the editor hidden or greyed, the cell's
// row gone) and when a question blocks the window.
class NoteLabel : public QLabel {
public:
    explicit NoteLabel(QWidget* window)
        : QLabel(window)
    {
        setObjectName(QString::fromLatin1(noteName));
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setMargin(4);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, &QWidget::hide);
        _follow.setSingleShot(true);
        connect(&_follow, &QTimer::timeout, this, &NoteLabel::follow);
        window->installEventFilter(&_watcher);
    }

    void showText(const QString& text, QWidget* nextTo)
    {
        hide();
        _editor = nextTo;
        watch(nextTo);
        // A cell editor closes as its value is put back: the note then stays by the cell.
        QWidget* viewport = nextTo->parentWidget();
        _view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (_view && _view->viewport() == viewport) {
            _cell = _view->indexAt(nextTo->geometry().center());
            const QAbstractItemModel* model = _view->model();
            _connections << connect(model, &QAbstractItemModel::modelReset, this, &NoteLabel::followLater)
                         << connect(model, &QAbstractItemModel::layoutChanged, this, &NoteLabel::followLater)
                         << connect(model, &QAbstractItemModel::rowsRemoved, this, &NoteLabel::followLater)
                         << connect(model, &QAbstractItemModel::columnsRemoved, this, &NoteLabel::followLater)
                         << connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &NoteLabel::followLater)
                         << connect(_view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                                    &NoteLabel::followLater);
        } else {
            _view = nullptr;
            _cell = QPersistentModelIndex();
        }
        setText(text);
        adjustSize();
        if (!place())
            return;
        raise();
        show();
        // Once the event that told it is over: a click gives the focus before the application's filters see it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible())
                    qApp->installEventFilter(this);
            },
            Qt::QueuedConnection);
        _timer.start(shownFor);
    }

    bool isNextTo(const QWidget* editor) const { return isVisible() && _editor == editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::Wheel)
            hide();
        return QLabel::eventFilter(watched, event);
    }
    void hideEvent(QHideEvent* event) override
    {
        qApp->removeEventFilter(this);
        _timer.stop();
        _follow.stop();
        for (const QPointer<QWidget>& widget : std::as_const(_watched))
            if (widget)
                widget->removeEventFilter(&_watcher);
        _watched.clear();
        for (const QMetaObject::Connection& connection : std::as_const(_connections))
            disconnect(connection);
        _connections.clear();
        QLabel::hideEvent(event);
    }

private:
    // The editor's moves and the window's changes, seen by the editor, its parents up to the window and the window.
    class Watcher : public QObject {
    public:
        explicit Watcher(NoteLabel* note)
            : _note(note)
        {
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            switch (event->type()) {
            case QEvent::WindowBlocked:
                if (watched == _note->parentWidget())
                    _note->hide();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::EnabledChange:
            case QEvent::LayoutRequest:
                if (_note->isVisible())
                    _note->followLater();
                break;
            default:
                break;
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        NoteLabel* _note;
    };

    void watch(QWidget* editor)
    {
        for (QWidget* widget = editor; widget && widget != parentWidget(); widget = widget->parentWidget()) {
            widget->installEventFilter(&_watcher);
            _watched << widget;
            _connections << connect(widget, &QObject::destroyed, this, &NoteLabel::followLater);
        }
    }

    // The layouts settle first.
    void followLater() { _follow.start(0); }

    void follow()
    {
        if (isVisible() && !place())
            hide();
    }

    // What the note is next to, in the window's coordinates, if it is still there: the editor while it shows, then
    // the cell it edited.
    std::optional<QRect> anchor() const
    {
        const QWidget* window = parentWidget();
        if (_editor && _editor->isVisible()) {
            if (!_editor->isEnabled())
                return std::nullopt;
            return QRect(_editor->mapTo(window, QPoint()), _editor->size());
        }
        if (!_view || !_cell.isValid() || !_view->isVisible())
            return std::nullopt;
        const QRect cell = _view->visualRect(_cell);
        if (cell.isEmpty() || !_view->viewport()->rect().intersects(cell))
            return std::nullopt;
        return QRect(_view->viewport()->mapTo(window, cell.topLeft()), cell.size());
    }

    // Under what it is next to, as far as the window lets it; false when that is gone.
    bool place()
    {
        const std::optional<QRect> nextTo = anchor();
        if (!nextTo)
            return false;
        const QWidget* window = parentWidget();
        const int x = std::clamp(nextTo->left(), 0, std::max(0, window->width() - width()));
        const int y = std::clamp(nextTo->top() + nextTo->height() + 2, 0, std::max(0, window->height() - height()));
        move(x, y);
        return true;
    }

    QTimer _timer;
    QTimer _follow;
    Watcher _watcher {this};
    QPointer<QWidget> _editor;
    QPointer<QAbstractItemView> _view;
    QPersistentModelIndex _cell;
    QList<QPointer<QWidget>> _watched;
    QList<QMetaObject::Connection> _connections;
};

NoteLabel* noteOf(const QWidget* window)
{
    return static_cast<NoteLabel*>(
        window->findChild<QLabel*>(QString::fromLatin1(noteName), Qt::FindDirectChildrenOnly));
}

} // namespace

namespace MyRefusalNote {

void tell(QWidget* nextTo, const QString& text)
{
    MyBeep();
    QWidget* window = nextTo->window();
    NoteLabel* note = noteOf(window);
    if (!note)
        note = new NoteLabel(window);
    note->showText(text, nextTo);
}

void withdraw(const QWidget* nextTo)
{
    if (NoteLabel* note = nextTo ? noteOf(nextTo->window()) : nullptr; note && note->isNextTo(nextTo))
        note->hide();
}

QString shownText(const QWidget* widget)
{
    const NoteLabel* note = widget ? noteOf(widget->window()) : nullptr;
    return note && note->isVisible() ? note->text() : QString();
}

QRect shownPlace(const QWidget* widget)
{
    const NoteLabel* note = widget ? noteOf(widget->window()) : nullptr;
    return note && note->isVisible() ? note->geometry() : QRect();
}

} // namespace MyRefusalNote
