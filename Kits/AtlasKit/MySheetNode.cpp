#include "MySheetNode.h"

#include "MyPrecondition.h"

MySheetNode::MySheetNode(MyPageNodePtr rectoNode, MyPageNodePtr versoNode)
    : _rectoNode(std::move(rectoNode))
    , _versoNode(std::move(versoNode))
{
    MY_PRECONDITION(_rectoNode != nullptr);
    MY_PRECONDITION(_versoNode != nullptr);
}
