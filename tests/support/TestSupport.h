#pragma once
// Small helpers shared by the tests.
#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace test {

// Path of a file under tests/data.
QString dataPath(const QString& relative);

// Runs the event loop until the predicate holds or the time is up; returns the predicate's last answer.
bool waitUntil(const std::function<bool()>& predicate, int timeoutMs = 5000);

// Closes every document a test left open without asking to save it, and deletes the windows they leave.
void closeAllDocumentsWithoutAsking();

// A home folder of the test's own for the life of the scope (HOME names it), with a Documents folder or without:
// where file dialogs go when nothing else tells them.
class TemporaryHome {
public:
    explicit TemporaryHome(bool withDocuments = true);
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    QString path() const { return _folder.path(); }
    QString documents() const { return _folder.filePath(QStringLiteral("Documents")); }

private:
    QTemporaryDir _folder;
    QByteArray _previous;
};

// The keys of a word typed in a list come one right after the other: however slow the machine, they make one
// search, not several.
class TypedWordsAreOneSearch {
public:
    TypedWordsAreOneSearch() { QApplication::setKeyboardInputInterval(3600 * 1000); }
    ~TypedWordsAreOneSearch() { QApplication::setKeyboardInputInterval(_interval); }
    TypedWordsAreOneSearch(const TypedWordsAreOneSearch&) = delete;
    TypedWordsAreOneSearch& operator=(const TypedWordsAreOneSearch&) = delete;

private:
    const int _interval = QApplication::keyboardInputInterval();
};

} // namespace test
