#pragma once
// A side holding one page, unscaled: upright from the sheet's bottom-left corner, or turned a quarter turn to
// fill the sheet with a landscape page.
#include "MyPageNode.h"
#include "MyPdfPageNode.h"

class MyA4PageNode : public MyPageNode {
public:
    MyA4PageNode(int32_t orientation, MyPdfPageNodePtr pageNode);

    const MyPdfPageNodePtr& pageNode() const { return _pageNode; }

    void drawWithOptions(uint32_t options, bool isRecto, MyPdfCache& cache,
                         MyPdfGraphicsContext& context) const override;
    bool isEmpty() const override { return !_pageNode; }
    QString description() const override;

    // Page coordinates to sheet coordinates; an unknown orientation counts as the identity.
    static QTransform transformForOrientation(int32_t orientation);

private:
    MyPdfPageNodePtr _pageNode;
};
