#pragma once
// What a document asks of its window's source list (the shell's source-list controller implements it): to
// restore the pane that a saved window state describes, and to describe the pane shown now, for a save.
#include "MyOutlineViewSetupTarget.h"

#include <memory>

class MyOutlineViewSetup;

class MyOutlineViewControllerBase : public MyOutlineViewSetupTarget {
public:
    // What the right-hand pane shows now; null when it shows nothing worth restoring.
    virtual std::shared_ptr<MyOutlineViewSetup> currentSetup() = 0;
};
