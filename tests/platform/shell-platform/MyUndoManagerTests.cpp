/*
 * Checks how MyUndoManager gathers registered inverses into steps, runs them for undo and redo,
 * and reports its state through the QUndoStack it exposes. Counter supplies the changes, and its
 * running total shows whether a step was reversed completely, while its log shows the order. The
 * tests draw step boundaries by hand: endEvent() ends an event, explicit groups hold a step open
 * across events, and undo() itself closes a pending step.
 */
#include "MyLog.h"
#include "MyUndoManager.h"

#include <QCoreApplication>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// A value changed the way edit jobs change the flight data: each change registers its own inverse.
struct Counter {
    MyUndoManager manager;
    int value = 0;
    QStringList ran;

    // Undo calls this same method with the opposite amount, so the inverse registers an inverse in
    // turn, and that becomes the redo. The name travels along: undoing add(10, "Add") runs
    // add(-10, "Add"), which leaves "Add" as the redo name.
    void add(int amount, const QString& name = QString())
    {
        value += amount;
        ran << QString::number(amount);
        manager.registerUndo([this, amount, name] { add(-amount, name); });
        if (!name.isEmpty())
            manager.setActionName(name);
    }
};

// Processing the pending events ends the current step, so the next change starts another.
void endEvent()
{
    QCoreApplication::processEvents();
}

} // namespace

TEST(MyUndoManager, ChangesOfOneEventAreOneStepAndUndoRunsThemBackwards)
{
    Counter counter;
    counter.add(1);
    counter.add(10, QStringLiteral("Add"));
    endEvent();
    counter.add(100, QStringLiteral("Add more"));
    endEvent();
    EXPECT_EQ(counter.manager.stack()->count(), 2);
    EXPECT_EQ(counter.manager.undoActionName(), QStringLiteral("Add more"));

    counter.manager.undo();
    EXPECT_EQ(counter.value, 11);
    counter.manager.undo();
    EXPECT_EQ(counter.value, 0);
    // The second change is taken back first.
    EXPECT_EQ(counter.ran.mid(3), QStringList({"-100", "-10", "-1"}));
    EXPECT_FALSE(counter.manager.canUndo());
    EXPECT_EQ(counter.manager.redoActionName(), QStringLiteral("Add"));

    counter.manager.redo();
    EXPECT_EQ(counter.value, 11);
    // The log's first six entries are three additions and three reversals; redo then repeats the
    // step's changes in their first order, 1 before 10.
    EXPECT_EQ(counter.ran.mid(6), QStringList({"1", "10"}));
    counter.manager.redo();
    counter.manager.undo();
    counter.manager.redo();
    EXPECT_EQ(counter.value, 111);
    EXPECT_EQ(counter.manager.stack()->count(), 2);
}

TEST(MyUndoManager, UndoClosesTheStepOfTheCurrentEvent)
{
    Counter counter;
    counter.add(1);
    counter.add(2);
    counter.manager.undo(); // no event boundary in between: both changes go
    EXPECT_EQ(counter.value, 0);
    counter.add(5);
    EXPECT_EQ(counter.manager.stack()->count(), 1) << "a change after undo starts a new step and drops the redo";
    EXPECT_FALSE(counter.manager.canRedo());
}

TEST(MyUndoManager, ExplicitGroupSpansEvents)
{
    Counter counter;
    counter.manager.beginUndoGrouping();
    counter.add(1);
    endEvent();
    counter.add(2);
    endEvent();
    // One explicit begin gives level 2 because the manager's own group for the event encloses it,
    // and both stay open across the events.
    EXPECT_EQ(counter.manager.groupingLevel(), 2);
    counter.manager.endUndoGrouping();
    endEvent();
    counter.add(4);
    endEvent();
    // The changes 1 and 2 share a step despite the event between them, and 4 has its own, so two
    // undos bring 7 back to 0.
    EXPECT_EQ(counter.manager.stack()->count(), 2);
    counter.manager.undo();
    counter.manager.undo();
    EXPECT_EQ(counter.value, 0);
}

TEST(MyUndoManager, EmptyGroupsLeaveNoStepAndUnmatchedEndIsLogged)
{
    Counter counter;
    counter.manager.beginUndoGrouping();
    counter.manager.endUndoGrouping();
    endEvent();
    EXPECT_EQ(counter.manager.stack()->count(), 0);

    MyLogCapture capture;
    counter.manager.endUndoGrouping();
    EXPECT_EQ(capture.count(QStringLiteral("without a matching beginUndoGrouping")), 1);
}

TEST(MyUndoManager, UndoRefusedInsideAnExplicitGroup)
{
    Counter counter;
    counter.manager.beginUndoGrouping();
    counter.add(3);
    MyLogCapture capture;
    counter.manager.undo();
    EXPECT_EQ(counter.value, 3);
    EXPECT_TRUE(capture.contains(QStringLiteral("too many nested undo groups")));
    // The refused undo leaves the group open, so it still needs its end before the next undo can
    // work.
    counter.manager.endUndoGrouping();
    counter.manager.undo();
    EXPECT_EQ(counter.value, 0);
}

TEST(MyUndoManager, CleanStateFollowsUndoAndRemoveAll)
{
    Counter counter;
    QUndoStack* stack = counter.manager.stack();
    EXPECT_TRUE(stack->isClean());
    counter.add(1);
    EXPECT_FALSE(stack->isClean()) << "modified at once, before the event ends";
    endEvent();
    stack->setClean();
    counter.add(2);
    endEvent();
    EXPECT_FALSE(stack->isClean());
    // The clean mark was set at value 1. Undoing the 2 returns to it, undoing the 1 goes past it,
    // and clearing the stack then counts as clean even though the value is now 0.
    counter.manager.undo();
    EXPECT_TRUE(stack->isClean());
    counter.manager.undo();
    EXPECT_FALSE(stack->isClean());
    counter.manager.removeAllActions();
    EXPECT_TRUE(stack->isClean());
    EXPECT_FALSE(counter.manager.canUndo());
}

TEST(MyUndoManager, StateRestoredWhenAnUndoActionThrows)
{
    MyUndoManager manager;
    manager.registerUndo([] { throw std::logic_error("broken"); });
    EXPECT_THROW(manager.undo(), std::logic_error);
    EXPECT_FALSE(manager.isUndoing());
    int value = 0;
    // This registration must count as a new undo action; if the manager still believed it was
    // undoing after the exception, it would be taken for a redo.
    manager.registerUndo([&value] { value = 7; });
    manager.undo();
    EXPECT_EQ(value, 7);
}
