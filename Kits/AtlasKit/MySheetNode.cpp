/*
 * Stores the two sides handed to it and refuses a null one, so a constructed sheet can be read
 * without null tests.
 */
#include "MySheetNode.h"

#include "AtlasKitLog.h"
#include "MyPrecondition.h"

MySheetNode::MySheetNode(MyPageNodePtr rectoNode, MyPageNodePtr versoNode)
    : _rectoNode(std::move(rectoNode))
    , _versoNode(std::move(versoNode))
{
    // The members are tested because the parameters have already been moved from by the
    // initialiser list.
    MY_PRECONDITION(_rectoNode != nullptr);
    MY_PRECONDITION(_versoNode != nullptr);
}

std::shared_ptr<const MySheetNode> MySheetNode::newSheetByMergingWith(const MySheetNode&) const
{
    MyLog(lcAtlasKit, "%s to be implemented", "-[MySheetNode newSheetByMergingWith:]");
    return nullptr;
}
