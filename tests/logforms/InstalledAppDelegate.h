#pragma once
// Installs an application delegate for the life of a test, before its document exists, and puts back the one
// that was there: the delegate is a global that every later test would otherwise find dangling.
#include "MyAppDel.h"

template <class Delegate>
class InstalledAppDelegate {
public:
    InstalledAppDelegate()
        : _previous(MyAppDel)
    {
        MyAppDel = &delegate;
    }
    ~InstalledAppDelegate() { MyAppDel = _previous; }
    InstalledAppDelegate(const InstalledAppDelegate&) = delete;
    InstalledAppDelegate& operator=(const InstalledAppDelegate&) = delete;

    Delegate delegate;

private:
    MyAppDelegateServices* _previous;
};
