/*
 * Places one chart page on a sheet side, fetching its document through the cache.
 */
#include "MyPageNode.h"

#include "MyPdfCache.h"
#include "MyPdfGraphicsContext.h"
#include "MyPdfPageNode.h"

void MyPageNode::drawPdfPage(const MyPdfPageNode& page, const QTransform& transform, MyPdfCache& cache,
                             MyPdfGraphicsContext& context)
{
    const std::shared_ptr<MyPdfDocument> document = cache.document(page.pdfURL());
    if (!document)
        return;
    // Saved and restored so that the transform does not carry over to the next drawing.
    context.saveGraphicsState();
    context.concatTransform(transform);
    context.drawPdfPage(*document, page.pageNumber());
    context.restoreGraphicsState();
}
