#pragma once
// The two pages of a chart meant to be printed back to back: the recto on the front of a sheet, the verso on
// its back. Either may be missing.
#include "MyPdfPageNode.h"

class MyRectoVerso {
public:
    MyRectoVerso() = default;
    MyRectoVerso(MyPdfPageNodePtr rectoNode, MyPdfPageNodePtr versoNode)
        : _rectoNode(std::move(rectoNode))
        , _versoNode(std::move(versoNode))
    {
    }

    const MyPdfPageNodePtr& rectoNode() const { return _rectoNode; }
    const MyPdfPageNodePtr& versoNode() const { return _versoNode; }
    void setRectoNode(MyPdfPageNodePtr node) { _rectoNode = std::move(node); }
    void setVersoNode(MyPdfPageNodePtr node) { _versoNode = std::move(node); }

    // Every page present fits (a pair without pages fits).
    bool fitsA5() const { return (!_rectoNode || _rectoNode->fitsA5()) && (!_versoNode || _versoNode->fitsA5()); }
    bool fitsA4L() const
    {
        return (!_rectoNode || _rectoNode->fitsA4L()) && (!_versoNode || _versoNode->fitsA4L());
    }

private:
    MyPdfPageNodePtr _rectoNode;
    MyPdfPageNodePtr _versoNode;
};
