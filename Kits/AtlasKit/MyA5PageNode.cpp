/*
 * Draws up to two A5 pages on one side, each through a matrix chosen by orientation and half. The
 * top page is drawn first, then the cutting line if the option is set and the side is the front,
 * then the bottom page. A half without a page is skipped and leaves the other unaffected.
 */
#include "MyA5PageNode.h"

#include "MyPdfGraphicsContext.h"

MyA5PageNode::MyA5PageNode(int32_t orientation, MyPdfPageNodePtr topNode, MyPdfPageNodePtr bottomNode)
    : MyPageNode(orientation)
    , _topNode(std::move(topNode))
    , _bottomNode(std::move(bottomNode))
{
}

QTransform MyA5PageNode::transformForOrientation(int32_t orientation, bool top)
{
    switch (orientation) {
    case MyPageOrientationTranslate:
        return QTransform(1, 0, 0, 1, 595, 840);
    // The far corner (420, 595) of an A5 page lands on (595, 420) on top and (595, 0) below, so
    // the two halves meet at y = 420.
    case MyPageOrientationClockwise: // (x, y) -> (y, 840 - x) on top, (y, 420 - x) below
        return QTransform(0, -1, 1, 0, 0, top ? 840 : 420);
    case MyPageOrientationCounterClockwise: // (x, y) -> (595 - y, 420 + x) on top, (595 - y, x) below
        return QTransform(0, 1, -1, 0, 595, top ? 420 : 0);
    default:
        return QTransform();
    }
}

void MyA5PageNode::drawCuttingLine(MyPdfGraphicsContext& context)
{
    context.strokeDashedLine(QPointF(420.5, 0), QPointF(420.5, 595), 0.4, {5, 5}, 0, 0.5);
}

void MyA5PageNode::drawWithOptions(uint32_t options, bool isRecto, MyPdfCache& cache,
                                   MyPdfGraphicsContext& context) const
{
    if (_topNode)
        drawPdfPage(*_topNode, transformForOrientation(orientation(), true), cache, context);
    if ((options & MyPageDrawCuttingLine) && isRecto) {
        // The matrix goes into the context itself here, so it has to be undone before the bottom
        // page is drawn with its own.
        context.saveGraphicsState();
        context.concatTransform(transformForOrientation(orientation(), false));
        drawCuttingLine(context);
        context.restoreGraphicsState();
    }
    if (_bottomNode)
        drawPdfPage(*_bottomNode, transformForOrientation(orientation(), false), cache, context);
}

QString MyA5PageNode::description() const
{
    if (isEmpty())
        return QStringLiteral("2xA5 (Blank,Blank)");
    // At least one half is filled from here on, so this word stands for one half at most.
    const QString blank = QStringLiteral("Blank");
    return QStringLiteral("2xA5 (%1, %2)")
        .arg(_topNode ? _topNode->description() : blank, _bottomNode ? _bottomNode->description() : blank);
}
