/*
 * Draws at most one PDF page on an A4 side: the orientation picks a matrix, and drawPdfPage()
 * receives it with the page.
 */
#include "MyA4PageNode.h"

MyA4PageNode::MyA4PageNode(int32_t orientation, MyPdfPageNodePtr pageNode)
    : MyPageNode(orientation)
    , _pageNode(std::move(pageNode))
{
}

QTransform MyA4PageNode::transformForOrientation(int32_t orientation)
{
    // QTransform takes (m11, m12, m21, m22, dx, dy) and gives x' = m11*x + m21*y + dx, so
    // clockwise sends (0, 0) to (0, 840) and (840, 595) to (595, 0).
    switch (orientation) {
    case MyPageOrientationTranslate:
        return QTransform(1, 0, 0, 1, 595, 840);
    case MyPageOrientationClockwise: // (x, y) -> (y, 840 - x)
        return QTransform(0, -1, 1, 0, 0, 840);
    case MyPageOrientationCounterClockwise: // (x, y) -> (595 - y, x)
        return QTransform(0, 1, -1, 0, 595, 0);
    default:
        return QTransform();
    }
}

void MyA4PageNode::drawWithOptions(uint32_t, bool, MyPdfCache& cache, MyPdfGraphicsContext& context) const
{
    if (_pageNode)
        drawPdfPage(*_pageNode, transformForOrientation(orientation()), cache, context);
}

QString MyA4PageNode::description() const
{
    return _pageNode ? QStringLiteral("A4 (%1)").arg(_pageNode->description()) : QStringLiteral("A4 (blank)");
}
