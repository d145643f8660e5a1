#include "MyRefusalNote.h"

#include "MyBeep.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

const char* const noteName = "MyRefusalNote";
constexpr int shownFor = 6000; // milliseconds, unless a key or a click comes first

// A label over the window's contents, looking like a tooltip, that the next key or click takes away.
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
    }

    void showText(const QString& text, QPoint at)
    {
        setText(text);
        adjustSize();
        const QWidget* window = parentWidget();
        at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - height())));
        move(at);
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
        QLabel::hideEvent(event);
    }

private:
    QTimer _timer;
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
    note->showText(text, nextTo->mapTo(window, QPoint(0, nextTo->height() + 2)));
}

QString shownText(const QWidget* widget)
{
    const NoteLabel* note = widget ? noteOf(widget->window()) : nullptr;
    return note && note->isVisible() ? note->text() : QString();
}

} // namespace MyRefusalNote
