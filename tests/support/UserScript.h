#pragma once
// Plays the user while the program waits in the event loop of a question (QDialog::exec), where the test body
// cannot act: the steps run one after the other, each once its condition holds, from a polling timer that keeps
// running inside any event loop that a step opens. A step whose condition does not come in time fails the script;
// the questions still up are then dismissed, so that every event loop returns and the test goes on to report.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

namespace test {

class UserScript {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    // Once `ready` holds, `act` runs (nothing when it is empty: the step only waits).
    UserScript& then(const QString& what, Condition ready, Action act = {})
    {
        _steps.append({what, std::move(ready), std::move(act)});
        return *this;
    }
    UserScript& waitFor(const QString& what, Condition ready) { return then(what, std::move(ready)); }
    // What a failure reports of the state it found, after the step that did not come.
    void describeStateWith(std::function<QString()> describe) { _describeState = std::move(describe); }

    // Plays the steps and waits until they are done and every event loop they opened has returned: true when all
    // came; otherwise failure() says which did not.
    bool run()
    {
        _next = 0;
        _failure.clear();
        _failed = false;
        _actPending = false;
        _deadline = QDeadlineTimer(stepTime);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [this, &poll] { tick(poll); });
        poll.start(5);
        // The body's wait returns only once the event loops opened by the steps have returned.
        const bool ended = QTest::qWaitFor([this] { return _done; }, 10 * 60 * 1000);
        _done = false;
        return ended && !_failed;
    }
    QString failure() const { return _failure; }

    // How long one step may wait for its condition: far more than any step takes.
    static constexpr int stepTime = 5000;

private:
    struct Step {
        QString what;
        Condition ready;
        Action act;
    };

    void tick(QObject& owner)
    {
        if (_failed) {
            dismissQuestions();
            _done = !_actRunning;
            return;
        }
        if (_actPending)
            return;
        if (_next >= _steps.size()) {
            // Every step came; a question still up past the time of a step is one the script did not expect.
            if (_actRunning == 0) {
                _done = true;
            } else if (_deadline.hasExpired()) {
                fail(QStringLiteral("a question stayed up after the last step"));
            }
            return;
        }
        Step& step = _steps[_next];
        if (!step.ready()) {
            if (_deadline.hasExpired())
                fail(QStringLiteral("this did not come: ") + step.what);
            return;
        }
        ++_next;
        _deadline = QDeadlineTimer(stepTime);
        if (!step.act)
            return;
        // Out of the timer's own call: a step that opens an event loop keeps the timer running inside it.
        _actPending = true;
        QTimer::singleShot(0, &owner, [this, act = step.act] {
            _actPending = false;
            ++_actRunning;
            act();
            --_actRunning;
        });
    }

    void fail(const QString& why)
    {
        _failed = true;
        _failure = why + (_describeState ? QStringLiteral(" (found: ") + _describeState() + QLatin1Char(')') : QString());
    }

    static void dismissQuestions()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()
                && dialog->windowModality() != Qt::NonModal)
                dialog->reject();
    }

    QList<Step> _steps;
    std::function<QString()> _describeState;
    qsizetype _next = 0;
    QDeadlineTimer _deadline;
    QString _failure;
    bool _failed = false;
    bool _actPending = false;
    int _actRunning = 0;
    bool _done = false;
};

} // namespace test
