#pragma once
// A document's undo history over QUndoStack, recorded the way edit jobs need it: an undoable change registers the
// action that takes it back; everything registered during one user event forms one undo step (one entry of the
// stack), unless the caller brackets several events itself with beginUndoGrouping/endUndoGrouping.
// Undoing a step runs its actions in reverse order; what they register meanwhile becomes the step's redo, and the
// other way round, so undo and redo are plain runs of inverse changes. Main thread only.
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QUndoStack;
class MyUndoStep;

class MyUndoManager : public QObject {
    Q_OBJECT
public:
    explicit MyUndoManager(QObject* parent = nullptr);
    ~MyUndoManager() override;

    QUndoStack* stack() const { return _stack; }

    // Adds an action to the open step (opening one for the current event when none is open). During undo the
    // action goes to the redo of the step being undone, during redo to its undo.
    void registerUndo(std::function<void()> action);
    // Names the open step (or, during undo and redo, the step being replayed): the undo and redo menu titles.
    void setActionName(const QString& name);

    // Explicit grouping: what is registered between the outermost begin and its end is one step, across events.
    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const { return _groupingLevel; }
    // What the current event registered so far is a step of its own: what it registers next opens another. Inside
    // an explicit group nothing changes (the caller asked for one step).
    void closeStep();

    bool isUndoing() const { return _replay == Replay::Undoing; }
    bool isRedoing() const { return _replay == Replay::Redoing; }
    bool canUndo() const;
    bool canRedo() const;
    // Close the step of the current event first, as a user's undo ends the event that made it.
    void undo();
    void redo();
    QString undoActionName() const;
    QString redoActionName() const;
    void removeAllActions();

private:
    friend class MyUndoStep;
    enum class Replay { None, Undoing, Redoing };
    void replay(MyUndoStep* step, Replay kind);
    void openEventGroup();
    void endEventGroup(quint64 generation);
    void closeOpenStep();

    QUndoStack* _stack;
    MyUndoStep* _openStep = nullptr; // the step that receives registrations, owned by the stack
    int _groupingLevel = 0;          // level 1 is the group of the current event, opened on demand
    bool _eventEnded = false;        // the event of the open group is over; close when explicit groups end
    quint64 _eventGeneration = 0;
    Replay _replay = Replay::None;
    MyUndoStep* _replayedStep = nullptr;
    std::vector<std::function<void()>> _collected;
};
