#pragma once
// A side holding two A5 pages, one in each half of the sheet, both turned a quarter turn; on the front, a dashed
// line shows where to cut the sheet in two.
#include "MyPageNode.h"
#include "MyPdfPageNode.h"

class MyA5PageNode : public MyPageNode {
public:
    MyA5PageNode(int32_t orientation, MyPdfPageNodePtr topNode, MyPdfPageNodePtr bottomNode);

    const MyPdfPageNodePtr& topNode() const { return _topNode; }
    const MyPdfPageNodePtr& bottomNode() const { return _bottomNode; }

    void drawWithOptions(uint32_t options, bool isRecto, MyPdfCache& cache,
                         MyPdfGraphicsContext& context) const override;
    bool isEmpty() const override { return !_topNode && !_bottomNode; }
    QString description() const override;

    // A5 page coordinates to sheet coordinates for the top or bottom half; an unknown orientation counts as the
    // identity.
    static QTransform transformForOrientation(int32_t orientation, bool top);
    // The cutting line, in the coordinates of an A5 page: just beyond its right edge.
    static void drawCuttingLine(MyPdfGraphicsContext& context);

private:
    MyPdfPageNodePtr _topNode;
    MyPdfPageNodePtr _bottomNode;
};
