/*
 * Records inverse actions in steps on a QUndoStack and replays them for undo and redo. A
 * registered action goes to the open step, which a queued call closes when the event loop comes
 * back, or the outermost endUndoGrouping if that comes later. The stack then drives the step's
 * undo() and redo(), which call replay(): actions registered meanwhile are collected and put into
 * the same step as its way back. While a replay runs, grouping calls and nested undo or redo do
 * nothing.
 */
#include "MyUndoManager.h"

#include "MyLog.h"

#include <QUndoCommand>
#include <QUndoStack>

// One entry of the stack: the actions that take the step back (or, once undone, forward again).
class MyUndoStep : public QUndoCommand {
public:
    explicit MyUndoStep(MyUndoManager* manager)
        : _manager(manager)
    {
    }

    void undo() override { _manager->replay(this, MyUndoManager::Replay::Undoing); }
    void redo() override
    {
        // QUndoStack::push runs redo() once; the change it records has already happened.
        if (_pushed)
            _manager->replay(this, MyUndoManager::Replay::Redoing);
        _pushed = true;
    }

    MyUndoManager* _manager;
    std::vector<std::function<void()>> _actions;
    bool _pushed = false;
};

MyUndoManager::MyUndoManager(QObject* parent)
    : QObject(parent)
    , _stack(new QUndoStack(this))
{
}

MyUndoManager::~MyUndoManager() = default;

void MyUndoManager::registerUndo(std::function<void()> action)
{
    if (_replay != Replay::None) {
        _collected.push_back(std::move(action));
        return;
    }
    if (_groupingLevel == 0)
        openEventGroup();
    if (!_openStep) {
        // The step is made by its first action, so an event or group that registers nothing leaves
        // no empty entry. Pushing also drops the steps that were undone, as QUndoStack does.
        _openStep = new MyUndoStep(this);
        _stack->push(_openStep);
    }
    _openStep->_actions.push_back(std::move(action));
}

void MyUndoManager::setActionName(const QString& name)
{
    if (_replayedStep)
        _replayedStep->setText(name);
    else if (_openStep)
        _openStep->setText(name);
}

void MyUndoManager::beginUndoGrouping()
{
    if (_replay != Replay::None)
        return;
    // Level 1 belongs to the event, so the outermost begin takes the level from 0 to 2.
    if (_groupingLevel == 0)
        openEventGroup();
    ++_groupingLevel;
}

void MyUndoManager::endUndoGrouping()
{
    if (_replay != Replay::None)
        return;
    if (_groupingLevel <= 1) {
        MyLog(lcPlatform, "%s called without a matching beginUndoGrouping", "-[MyUndoManager endUndoGrouping]");
        return;
    }
    --_groupingLevel;
    // A group begun in one event and ended in a later one finds the event over and closes the step
    // here; within the same event the step stays open for what follows.
    if (_groupingLevel == 1 && _eventEnded)
        closeOpenStep();
}

// The group of an event closes when the event loop comes back, after the event and whatever it posted at once.
void MyUndoManager::openEventGroup()
{
    _groupingLevel = 1;
    _eventEnded = false;
    const quint64 generation = ++_eventGeneration;
    QMetaObject::invokeMethod(this, [this, generation] { endEventGroup(generation); }, Qt::QueuedConnection);
}

void MyUndoManager::endEventGroup(quint64 generation)
{
    // An undo in mid-event closes group 1, and a later action opens group 2: the call queued for 1
    // must then leave 2 open.
    if (generation != _eventGeneration || _groupingLevel == 0)
        return;
    _eventEnded = true;
    if (_groupingLevel == 1)
        closeOpenStep();
}

void MyUndoManager::closeStep()
{
    if (_replay == Replay::None && _groupingLevel <= 1)
        closeOpenStep();
}

void MyUndoManager::closeOpenStep()
{
    _openStep = nullptr;
    _groupingLevel = 0;
    _eventEnded = false;
}

bool MyUndoManager::canUndo() const
{
    return _stack->canUndo();
}

bool MyUndoManager::canRedo() const
{
    return _stack->canRedo();
}

void MyUndoManager::undo()
{
    if (_replay != Replay::None)
        return;
    if (_groupingLevel > 1) {
        MyLog(lcPlatform, "%s called with too many nested undo groups", "-[MyUndoManager undo]");
        return;
    }
    // An open step left in place would take later actions after it was undone.
    closeOpenStep();
    _stack->undo();
}

void MyUndoManager::redo()
{
    if (_replay != Replay::None)
        return;
    if (_groupingLevel > 1) {
        MyLog(lcPlatform, "%s called with too many nested undo groups", "-[MyUndoManager redo]");
        return;
    }
    closeOpenStep();
    _stack->redo();
}

QString MyUndoManager::undoActionName() const
{
    return _stack->undoText();
}

QString MyUndoManager::redoActionName() const
{
    return _stack->redoText();
}

void MyUndoManager::removeAllActions()
{
    // clear() deletes the steps, so the pointer to the open one has to go.
    closeOpenStep();
    _stack->clear();
}

void MyUndoManager::replay(MyUndoStep* step, Replay kind)
{
    std::vector<std::function<void()>> actions = std::move(step->_actions);
    step->_actions.clear();
    _replay = kind;
    _replayedStep = step;
    _collected.clear();
    // Restores the manager even when an action throws (a broken precondition is logged by the event loop).
    struct Restore {
        MyUndoManager* manager;
        MyUndoStep* step;
        ~Restore()
        {
            // If the second of three actions throws, what was registered until then still becomes
            // the step's way back; the action not yet run is gone.
            step->_actions = std::move(manager->_collected);
            manager->_collected.clear();
            manager->_replay = Replay::None;
            manager->_replayedStep = nullptr;
        }
    } restore {this, step};
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        (*it)();
}
