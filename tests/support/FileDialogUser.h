#pragma once
// Plays the user of Qt's own file dialogs: for each dialog that comes up, notes where it started, whether it is
// Qt's own and the type it names, then goes to a folder and chooses a name there, or cancels.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace test {

class FileDialogUser {
public:
    struct Answer {
        QString folder; // where the user goes before choosing; empty stays where the dialog started
        QString name;   // typed in the name field and confirmed with Return; empty cancels
    };

    // Without answers, or once they are used up, every dialog is cancelled.
    explicit FileDialogUser(std::deque<Answer> answers = {})
        : _answers(std::move(answers))
    {
        QObject::connect(&_poll, &QTimer::timeout, [this] { step(); });
        _poll.start(10);
    }

    QStringList startFolders;
    QList<bool> qtsOwn;
    QStringList types; // the name filter shown in the type field

private:
    void step()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == _last || !dialog->isVisible())
            return;
        _last = dialog;
        startFolders << dialog->directory().absolutePath();
        qtsOwn << dialog->testOption(QFileDialog::DontUseNativeDialog);
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        types << (type ? type->currentText() : QString());
        const Answer answer = _answers.empty() ? Answer() : _answers.front();
        if (!_answers.empty())
            _answers.pop_front();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (answer.name.isEmpty() || !name) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        if (!answer.folder.isEmpty())
            dialog->setDirectory(answer.folder);
        name->clear();
        QTest::keyClicks(name, answer.name);
        // From a turn of its own: what Return raises runs an event loop in which this poll must go on.
        QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    }

    std::deque<Answer> _answers;
    QTimer _poll;
    QPointer<QFileDialog> _last;
};

// Once a file dialog shows and its list holds `expectedName`, hands it and the names it lists (sorted) to `act`,
// which must end the dialog.
inline void whenTheDialogLists(const QString& expectedName, std::function<void(QFileDialog*, QStringList)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, expectedName, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        if (!list || !list->model())
            return;
        QStringList names;
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            names << list->model()->index(row, 0, root).data().toString();
        if (!names.contains(expectedName))
            return;
        poll->stop();
        poll->deleteLater();
        names.sort();
        act(dialog, names);
    });
    poll->start(10);
}

} // namespace test
