/*
 * Turns the primer's items into printable sheets on a pool thread, in three steps: files into page
 * nodes, page nodes into recto-verso pairs, pairs into sheets. Only the first step opens files and
 * watches for cancelling; the other two are pure functions of their lists. Results and progress go
 * back through functions posted to the main thread, which is where the primer is modified and the
 * delegate called. The two atomics, the count and the cancel flag, are what both threads share
 * while the work runs.
 */
#include "MyAtlasPrintPrimerOperation.h"

#include "AtlasKitLog.h"
#include "MyA4PageNode.h"
#include "MyA5PageNode.h"
#include "MyPDFPageAdditions.h"
#include "MyPrecondition.h"
#include "MyThreadHandOver.h"

#include <QCoreApplication>

MyAtlasPrintPrimerOperation::MyAtlasPrintPrimerOperation(std::shared_ptr<MyAtlasPrintPrimer> organizer,
                                                         MyAtlasPrintPrimerDelegate* delegate)
    : _primer(std::move(organizer))
    , _delegate(delegate)
{
    // The member is tested because the parameter has already been moved from.
    MY_PRECONDITION(_primer != nullptr);
}

void MyAtlasPrintPrimerOperation::main()
{
    // Nothing may escape to the queue's thread: after a diagnostic the priming simply never completes, and the
    // user cancels it.
    try {
        // An operation runs once: the count is never set back, so a second run after any processed
        // item would stop here.
        MY_PRECONDITION(_doneCount == 0);
        tellDelegateOperationDidBegin();
        auto cache = std::make_shared<MyPdfCache>(kPdfCacheCapacity);
        const QList<MyPdfPageNodePtr> pageNodeArray = buildPdfPageNodeArray(*cache);
        // A cancelled build returns only the pages gathered so far, and a partial list must not
        // become sheets.
        if (isCancelled())
            return;
        const QList<MySheetNodePtr> sheetNodeArray = buildSheetNodeArray(buildRectoVersoArray(pageNodeArray));
        // Posted before the completion report, so the delegate finds the sheets and the cache in
        // the primer when it is told of the end.
        tellPrimerOperationDidCompleteWithSheetNodeArray(sheetNodeArray, cache);
        tellDelegateOperationDidComplete();
    } catch (const std::exception& error) {
        MyLog(lcAtlasKit, "%s %s", "-[MyAtlasPrintPrimerOperation main]", error.what());
    }
}

QList<MyPdfPageNodePtr> MyAtlasPrintPrimerOperation::buildPdfPageNodeArray(MyPdfCache& cache)
{
    QList<MyPdfPageNodePtr> pageNodeArray;
    const MyAtlasAuditReport& report = *_primer->auditReport();
    const QList<MyAtlasStructureItemPtr>& itemArray = _primer->atlasItemArray();
    for (const MyAtlasStructureItemPtr& item : itemArray) {
        if (isCancelled())
            break;
        {
            // The path is looked up again on this thread, and a null one skips the cache and ends
            // in the same log line as a file that cannot be opened.
            const QString path = report.latestPathForAtlasStructureItem(*item);
            const QUrl url = QUrl::fromLocalFile(path);
            const std::shared_ptr<MyPdfDocument> document = path.isNull() ? nullptr : cache.document(url);
            if (document) {
                // The same file as QtPdf renders it whole, for the white test; closed before the next item.
                MyMediaBoxPdfDocument renderer(path);
                // Page numbers start at 0, so a three-page file with an ignored cover gives pages
                // 1 and 2, and a file holding only its cover gives none.
                for (int page = item->ignoreFirstPage() ? 1 : 0; page < document->pageCount(); ++page)
                    pageNodeArray.append(std::make_shared<MyPdfPageNode>(url, *document, page, renderer.document()));
            } else {
                MyLog(lcAtlasKit, "%s failed to decode %s", "-[MyAtlasPrintPrimerOperation buildPdfPageNodeArray:]",
                      MyUtf8(path));
            }
        }
        // A file that failed counts too, so an uncancelled run ends with the count equal to the
        // number of items. The progress report runs later, and the delegate may by then read a
        // count that is already past this item.
        ++_doneCount;
        MY_PRECONDITION(_doneCount <= itemArray.size());
        tellDelegateOperationDidProgress();
    }
    return pageNodeArray;
}

// Walks the pages with a window of two, q and its successor r, and consumes one or both at each
// step, so every page lands in exactly one pair and the order is kept. For example recto, verso,
// recto, recto, verso gives (1, 2), (3, blank), (4, 5).
QList<MyRectoVerso> MyAtlasPrintPrimerOperation::buildRectoVersoArray(const QList<MyPdfPageNodePtr>& pageNodeArray)
{
    const char* const method = "-[MyAtlasPrintPrimerOperation buildRectoVersoArray:]";
    QList<MyRectoVerso> rectoVersoArray;
    const qsizetype count = pageNodeArray.size();
    qsizetype i = 0;
    while (i + 1 < count) {
        const MyPdfPageNodePtr& q = pageNodeArray[i];
        const MyPdfPageNodePtr& r = pageNodeArray[i + 1];
        // A page of neither size is not paired as a front, whatever its side, and gets a blank
        // back.
        if (!q->fitsA5() && !q->fitsA4L()) {
            MyLog(lcAtlasKit, "%s %s has singular size {%g, %g}", method, MyUtf8(q->description()),
                  q->pageSize().width(), q->pageSize().height());
            rectoVersoArray.append(MyRectoVerso(q, nullptr));
            i += 1;
        } else if (q->isRecto()) {
            // A recto takes its successor only if that is a verso; otherwise the back stays blank
            // and the successor is looked at afresh as the next q.
            if (r->isVerso()) {
                rectoVersoArray.append(MyRectoVerso(q, r));
                i += 2;
            } else {
                rectoVersoArray.append(MyRectoVerso(q, nullptr));
                i += 1;
            }
        } else if (q->isVerso()) {
            // A verso met here was not taken by the page before it, so it keeps its place on the
            // back, behind a blank front.
            rectoVersoArray.append(MyRectoVerso(nullptr, q));
            MyLog(lcAtlasKit, "%s page %s is a verso. Strange...", method, MyUtf8(q->description()));
            i += 1;
        } else {
            MyLog(lcAtlasKit, "%s found singular page %s", method, MyUtf8(q->description()));
            // The page is neither recto nor verso. If a recto follows, it stands alone so that the
            // recto can still find its own verso; otherwise it serves as the front and takes the
            // next page as its back.
            if (r->isRecto()) {
                rectoVersoArray.append(MyRectoVerso(q, nullptr));
                i += 1;
            } else {
                MyLog(lcAtlasKit, "%s recto-ified singular page %s", method, MyUtf8(q->description()));
                rectoVersoArray.append(MyRectoVerso(q, r));
                i += 2;
            }
        }
    }
    // One page remains when the last step in the loop consumed a single page or when the list had
    // only one; it becomes a front with a blank back. An empty list skips both the loop and this.
    if (i < count)
        rectoVersoArray.append(MyRectoVerso(pageNodeArray[i], nullptr));
    return rectoVersoArray;
}

namespace {

// Lays out a pair that has a sheet to itself. The A5 test comes first and so wins if both tests
// hold, and an A5 pair leaves the other half of each side empty. Front and back are turned in
// opposite directions, while a pair that passes neither test is placed unturned.
MySheetNodePtr sheetOfOnePair(const MyRectoVerso& q)
{
    if (q.fitsA5())
        return std::make_shared<MySheetNode>(
            std::make_shared<MyA5PageNode>(MyPageOrientationCounterClockwise, nullptr, q.rectoNode()),
            std::make_shared<MyA5PageNode>(MyPageOrientationClockwise, nullptr, q.versoNode()));
    if (q.fitsA4L())
        return std::make_shared<MySheetNode>(
            std::make_shared<MyA4PageNode>(MyPageOrientationCounterClockwise, q.rectoNode()),
            std::make_shared<MyA4PageNode>(MyPageOrientationClockwise, q.versoNode()));
    return std::make_shared<MySheetNode>(std::make_shared<MyA4PageNode>(MyPageOrientationIdentity, q.rectoNode()),
                                         std::make_shared<MyA4PageNode>(MyPageOrientationIdentity, q.versoNode()));
}

} // namespace

// Puts two A5 pairs on one sheet only when they are neighbours, which keeps the printed order.
// Three A5 pairs followed by an A4 one give three sheets: 1 with 2, 3 alone, 4 alone.
QList<MySheetNodePtr> MyAtlasPrintPrimerOperation::buildSheetNodeArray(const QList<MyRectoVerso>& rectoVersoArray)
{
    QList<MySheetNodePtr> sheetNodeArray;
    const qsizetype count = rectoVersoArray.size();
    qsizetype i = 0;
    while (i < count) {
        const MyRectoVerso& q = rectoVersoArray[i];
        if (i + 1 < count && q.fitsA5() && rectoVersoArray[i + 1].fitsA5()) {
            // The first chart of the two in the bottom half, on both sides.
            const MyRectoVerso& r = rectoVersoArray[i + 1];
            // The second pair takes the same half on both sides, so each chart keeps its own back
            // behind it.
            sheetNodeArray.append(std::make_shared<MySheetNode>(
                std::make_shared<MyA5PageNode>(MyPageOrientationCounterClockwise, r.rectoNode(), q.rectoNode()),
                std::make_shared<MyA5PageNode>(MyPageOrientationClockwise, r.versoNode(), q.versoNode())));
            i += 2;
        } else {
            sheetNodeArray.append(sheetOfOnePair(q));
            i += 1;
        }
    }
    return sheetNodeArray;
}

// The couples are fixed at 1-2, 3-4 and so on, and a failed merge does not shift them: if 1 and 2
// cannot merge but 3 and 4 can, the result is 1, 2, 3+4, and 2 is never tried with 3.
QList<MySheetNodePtr> MyAtlasPrintPrimerOperation::packSheetNodeArray(const QList<MySheetNodePtr>& sheetNodeArray)
{
    QList<MySheetNodePtr> packed;
    const qsizetype count = sheetNodeArray.size();
    qsizetype i = 0;
    for (; i + 1 < count; i += 2) {
        const MySheetNodePtr& first = sheetNodeArray[i];
        const MySheetNodePtr& second = sheetNodeArray[i + 1];
        if (MySheetNodePtr merged = first->newSheetByMergingWith(*second)) {
            packed.append(merged);
        } else {
            packed.append(first);
            packed.append(second);
        }
    }
    if (i < count)
        packed.append(sheetNodeArray[i]);
    return packed;
}

void MyAtlasPrintPrimerOperation::postToMainThread(
    std::function<void(MyAtlasPrintPrimer&, MyAtlasPrintPrimerDelegate*)> report)
{
    // This first test merely spares a useless post. The one inside the posted function is
    // decisive, as it runs on the thread that cancels, so a report already waiting when the
    // priming is cancelled does nothing.
    if (isCancelled())
        return;
    // The report holds the operation, and so the primer, until it has run on the main thread.
    MyPostToThreadOf(QCoreApplication::instance(), [operation = shared_from_this(), report = std::move(report)] {
        if (!operation->isCancelled())
            report(*operation->_primer, operation->_delegate);
    });
}

void MyAtlasPrintPrimerOperation::tellDelegateOperationDidBegin()
{
    postToMainThread([](MyAtlasPrintPrimer& primer, MyAtlasPrintPrimerDelegate* delegate) {
        // The primer insists on a delegate, but the constructor here accepts null, and the work
        // then runs without these calls.
        if (delegate)
            delegate->organizerDidBegin(primer);
    });
}

void MyAtlasPrintPrimerOperation::tellDelegateOperationDidProgress()
{
    postToMainThread([](MyAtlasPrintPrimer& primer, MyAtlasPrintPrimerDelegate* delegate) {
        if (delegate)
            delegate->organizerDidProgress(primer);
    });
}

void MyAtlasPrintPrimerOperation::tellDelegateOperationDidComplete()
{
    postToMainThread([](MyAtlasPrintPrimer& primer, MyAtlasPrintPrimerDelegate* delegate) {
        if (delegate)
            delegate->organizerDidComplete(primer);
    });
}

void MyAtlasPrintPrimerOperation::tellPrimerOperationDidCompleteWithSheetNodeArray(
    const QList<MySheetNodePtr>& sheetNodeArray, const std::shared_ptr<MyPdfCache>& cache)
{
    // The cache and the sheets are captured by value because main() may have returned before these
    // functions run.
    postToMainThread([cache](MyAtlasPrintPrimer& primer, MyAtlasPrintPrimerDelegate*) {
        primer.operationDidBuildPdfCache(cache);
    });
    // This makes the primer drop its operation; the completion report posted afterwards still
    // runs, since it holds a reference of its own.
    postToMainThread([sheetNodeArray](MyAtlasPrintPrimer& primer, MyAtlasPrintPrimerDelegate*) {
        primer.operationDidComplete(sheetNodeArray);
    });
}
