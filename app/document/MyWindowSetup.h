#pragma once
// The window state a route document remembers: the window frame, in the saved-frame text that the window makes
// and reads back (stored without being looked into), and what the source list showed on the right.
#include "MyKeyedArchiveRegistry.h"
#include "MyOutlineViewSetup.h"

#include <QString>

#include <memory>

class MyWindowSetup {
public:
    MyWindowSetup() = default;
    MyWindowSetup(const QString& savedFrame, std::shared_ptr<MyOutlineViewSetup> outlineViewSetup);
    MyWindowSetup(const MyWindowSetup&) = delete;
    MyWindowSetup& operator=(const MyWindowSetup&) = delete;

    const QString& savedFrame() const { return _savedFrame; }
    // May be null: the frame alone is then restored.
    const std::shared_ptr<MyOutlineViewSetup>& outlineViewSetup() const { return _outlineViewSetup; }

    // Adds MyWindowSetup and the outline setups to a registry.
    static void registerClasses(MyKeyedArchiveRegistry& registry);
    // A registry of those classes alone: what a window-setup archive may hold.
    static const MyKeyedArchiveRegistry& archiveClasses();

private:
    QString _savedFrame;
    std::shared_ptr<MyOutlineViewSetup> _outlineViewSetup;
};
