#pragma once
// One sheet of paper: its front (recto) and back (verso) sides. An empty side is an empty page node.
#include "MyPageNode.h"

class MySheetNode {
public:
    // Throws MyPreconditionError without either side.
    MySheetNode(MyPageNodePtr rectoNode, MyPageNodePtr versoNode);

    const MyPageNodePtr& rectoNode() const { return _rectoNode; }
    const MyPageNodePtr& versoNode() const { return _versoNode; }

    // One sheet holding this sheet's pages and the other's, when they fit on one; no pair of sheets is merged yet
    // (a diagnostic says so), so this is always null.
    std::shared_ptr<const MySheetNode> newSheetByMergingWith(const MySheetNode& other) const;

private:
    MyPageNodePtr _rectoNode;
    MyPageNodePtr _versoNode;
};

using MySheetNodePtr = std::shared_ptr<const MySheetNode>;
