/*
 * Holds the three parts of a work item, fixed at construction; the shorter match leaves the
 * argument out and so covers items with differing arguments.
 */
#include "MyThreadPoolEntry.h"

MyThreadPoolEntry::MyThreadPoolEntry(MyThreadPoolSelector selector, void* target, std::shared_ptr<void> arg)
    : _selector(selector), _target(target), _arg(std::move(arg))
{
}

bool MyThreadPoolEntry::matchesWithSelector(MyThreadPoolSelector selector, const void* target, const void* arg) const
{
    // A null argument matches only items whose own argument is null.
    return _selector == selector && _target == target && _arg.get() == arg;
}

bool MyThreadPoolEntry::matchesWithSelector(MyThreadPoolSelector selector, const void* target) const
{
    return _selector == selector && _target == target;
}
