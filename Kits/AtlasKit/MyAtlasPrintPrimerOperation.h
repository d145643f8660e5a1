#pragma once
// The priming of a print job, on the primer's queue: opens every chosen item's latest file, measures and tests
// each page (cover pages left out), pairs the pages into rectos and versos and imposes the pairs on sheets.
// Reports go to the main thread without waiting, in the order they are sent, and only while not cancelled.
#include "MyAtlasPrintPrimer.h"
#include "MyPdfPageNode.h"
#include "MyRectoVerso.h"

#include <QList>
#include <atomic>
#include <memory>

class MyAtlasPrintPrimerOperation : public std::enable_shared_from_this<MyAtlasPrintPrimerOperation> {
public:
    // Documents kept open while priming and printing.
    static constexpr qsizetype kPdfCacheCapacity = 2;

    // Throws MyPreconditionError without an organizer.
    MyAtlasPrintPrimerOperation(std::shared_ptr<MyAtlasPrintPrimer> organizer, MyAtlasPrintPrimerDelegate* delegate);

    // The work, on the queue's thread.
    void main();
    void cancel() { _cancelled = true; }
    bool isCancelled() const { return _cancelled; }
    int doneCount() const { return _doneCount; }

    QList<MyPdfPageNodePtr> buildPdfPageNodeArray(MyPdfCache& cache);

    // The imposition rules: pages into recto-verso pairs, pairs onto sheets, in printed order.
    static QList<MyRectoVerso> buildRectoVersoArray(const QList<MyPdfPageNodePtr>& pageNodeArray);
    static QList<MySheetNodePtr> buildSheetNodeArray(const QList<MyRectoVerso>& rectoVersoArray);
    // The sheets taken two by two, each pair replaced by the one sheet that merges them when there is one; an odd
    // last sheet is kept. Not part of the priming.
    static QList<MySheetNodePtr> packSheetNodeArray(const QList<MySheetNodePtr>& sheetNodeArray);

private:
    void tellDelegateOperationDidBegin();
    void tellDelegateOperationDidProgress();
    void tellDelegateOperationDidComplete();
    void tellPrimerOperationDidCompleteWithSheetNodeArray(const QList<MySheetNodePtr>& sheetNodeArray,
                                                          const std::shared_ptr<MyPdfCache>& cache);
    // Runs the report on the main thread later, unless the operation is cancelled by then.
    void postToMainThread(std::function<void(MyAtlasPrintPrimer&, MyAtlasPrintPrimerDelegate*)> report);

    const std::shared_ptr<MyAtlasPrintPrimer> _primer;
    MyAtlasPrintPrimerDelegate* const _delegate;
    std::atomic<int> _doneCount = 0;
    std::atomic<bool> _cancelled = false;
};
