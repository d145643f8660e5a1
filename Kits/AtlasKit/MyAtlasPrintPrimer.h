#pragma once
// One print job of the atlas: the audit report whose latest files are printed and the chosen items, then, once
// primed in the background, the imposed sheets and the cache of open documents they are drawn from.
// Main thread; the priming operation reads the inputs from its own thread while it runs, and they do not change
// meanwhile.
#include "MyAtlasAuditReport.h"
#include "MyAtlasStructureItem.h"
#include "MyPdfCache.h"
#include "MySheetNode.h"

#include <QList>
#include <memory>

class MyAtlasPrintPrimer;
class MyAtlasPrintPrimerOperation;
class QThreadPool;

// Told on the main thread, in this order: the beginning, each item done, the end (once the primer holds its
// sheets). Nothing is told after the priming is cancelled.
class MyAtlasPrintPrimerDelegate {
public:
    virtual void organizerDidBegin(MyAtlasPrintPrimer& primer) = 0;
    virtual void organizerDidProgress(MyAtlasPrintPrimer& primer) = 0;
    virtual void organizerDidComplete(MyAtlasPrintPrimer& primer) = 0;

protected:
    ~MyAtlasPrintPrimerDelegate() = default;
};

class MyAtlasPrintPrimer : public std::enable_shared_from_this<MyAtlasPrintPrimer> {
public:
    // Throws MyPreconditionError without a report.
    static std::shared_ptr<MyAtlasPrintPrimer> create(std::shared_ptr<const MyAtlasAuditReport> report);
    ~MyAtlasPrintPrimer();
    MyAtlasPrintPrimer(const MyAtlasPrintPrimer&) = delete;
    MyAtlasPrintPrimer& operator=(const MyAtlasPrintPrimer&) = delete;

    // Before priming. Every item must have a stored file in the report.
    void addAtlasItem(const MyAtlasStructureItemPtr& item);
    void addAtlasItemArray(const QList<MyAtlasStructureItemPtr>& itemArray);

    // Starts the priming on the shared queue. Throws MyPreconditionError while one runs or without a delegate.
    void requestPrimingWithDelegate(MyAtlasPrintPrimerDelegate* delegate);
    // Stops the priming before its next item; nothing more is told. Throws MyPreconditionError when none runs.
    void cancelPriming();
    // Items processed so far. Throws MyPreconditionError when no priming runs.
    int doneCount() const;
    bool isPriming() const { return _operation != nullptr; }

    // Printed pages: two per sheet, less one when the last sheet's back is empty.
    int pageCount() const;

    // From the operation, on the main thread.
    void operationDidBuildPdfCache(std::shared_ptr<MyPdfCache> cache);
    void operationDidComplete(QList<MySheetNodePtr> sheetNodeArray);

    const std::shared_ptr<const MyAtlasAuditReport>& auditReport() const { return _auditReport; }
    const QList<MyAtlasStructureItemPtr>& atlasItemArray() const { return _atlasItemArray; }
    const QList<MySheetNodePtr>& sheetNodeArray() const { return _sheetNodeArray; }
    const std::shared_ptr<MyPdfCache>& pdfCache() const { return _pdfCache; }

    // The queue shared by every priming, with the platform's default width.
    static QThreadPool* operationQueue();

private:
    explicit MyAtlasPrintPrimer(std::shared_ptr<const MyAtlasAuditReport> report);

    const std::shared_ptr<const MyAtlasAuditReport> _auditReport;
    QList<MyAtlasStructureItemPtr> _atlasItemArray;
    std::shared_ptr<MyAtlasPrintPrimerOperation> _operation;
    QList<MySheetNodePtr> _sheetNodeArray;
    std::shared_ptr<MyPdfCache> _pdfCache;
};
