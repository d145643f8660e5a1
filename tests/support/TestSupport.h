#pragma once
// Small helpers shared by the tests.
#include <QString>
#include <functional>

namespace test {

// Path of a file under tests/data.
QString dataPath(const QString& relative);

// Runs the event loop until the predicate holds or the time is up; returns the predicate's last answer.
bool waitUntil(const std::function<bool()>& predicate, int timeoutMs = 5000);

// Closes every document a test left open without asking to save it, and deletes the windows they leave.
void closeAllDocumentsWithoutAsking();

} // namespace test
