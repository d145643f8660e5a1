#pragma once
// One lasting change of a document's flight data: it applies the change when run against the document and
// returns a new job that undoes it. Undo and redo are further runs of inverse jobs. Main thread only.
#include <QPointer>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class MyDocument;
class MyFlightData;

class MyEditJob {
public:
    virtual ~MyEditJob() = default;

    // Applies the change and returns its inverse, which carries no action key and no creator of its own (the
    // document copies them from this job).
    virtual std::shared_ptr<MyEditJob> run(MyDocument& document) = 0;

    // Key of the undo label in the application's string table.
    const QString& actionKey() const { return _actionKey; }
    void setActionKey(const QString& actionKey) { _actionKey = actionKey; }

    // The controller or interaction that built the job, not owned: observers compare it with themselves. Reads
    // as null once that object is gone (the job may outlive it in the undo history).
    QObject* creator() const { return _creator; }
    void setCreator(QObject* creator) { _creator = creator; }

    // Jobs that run after this one within the same undo step.
    const std::vector<std::shared_ptr<MyEditJob>>& secondaryJobArray() const { return _secondaryJobArray; }
    void addSecondaryJob(std::shared_ptr<MyEditJob> job) { _secondaryJobArray.push_back(std::move(job)); }

protected:
    // The document's flight data; a document without one is a precondition failure.
    static MyFlightData& flightDataOf(MyDocument& document);

    // Whether a list of model objects holds no null element (the jobs' lists must not).
    template <typename T>
    static bool allPresent(const std::vector<std::shared_ptr<T>>& list)
    {
        return std::none_of(list.begin(), list.end(), [](const auto& element) { return element == nullptr; });
    }

private:
    QString _actionKey;
    QPointer<QObject> _creator;
    std::vector<std::shared_ptr<MyEditJob>> _secondaryJobArray;
};
