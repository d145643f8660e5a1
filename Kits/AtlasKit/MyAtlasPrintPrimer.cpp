/*
 * Gathers the items of one print job, hands them to a background operation and takes back what it
 * built. Items come first, since the existence of the operation both marks the priming as running
 * and closes the list to additions. The operation delivers the document cache and then the sheets,
 * and that second delivery drops the operation, so that another priming can start.
 */
#include "MyAtlasPrintPrimer.h"

#include "MyAtlasPrintPrimerOperation.h"
#include "MyPrecondition.h"
#include "MyThreadHandOver.h"

#include <QThreadPool>

MyAtlasPrintPrimer::MyAtlasPrintPrimer(std::shared_ptr<const MyAtlasAuditReport> report)
    : _auditReport(std::move(report))
{
}

MyAtlasPrintPrimer::~MyAtlasPrintPrimer() = default;

std::shared_ptr<MyAtlasPrintPrimer> MyAtlasPrintPrimer::create(std::shared_ptr<const MyAtlasAuditReport> report)
{
    MY_PRECONDITION(report != nullptr);
    return std::shared_ptr<MyAtlasPrintPrimer>(new MyAtlasPrintPrimer(std::move(report)));
}

QThreadPool* MyAtlasPrintPrimer::operationQueue()
{
    static QThreadPool* queue = new QThreadPool; // lives as long as the program
    return queue;
}

void MyAtlasPrintPrimer::addAtlasItem(const MyAtlasStructureItemPtr& item)
{
    MY_PRECONDITION(item != nullptr);
    MY_PRECONDITION(_operation == nullptr);
    // A null path means that the report has no stored file for the item, which is refused here
    // rather than met during the priming.
    MY_PRECONDITION(!_auditReport->latestPathForAtlasStructureItem(*item).isNull());
    _atlasItemArray.append(item);
}

void MyAtlasPrintPrimer::addAtlasItemArray(const QList<MyAtlasStructureItemPtr>& itemArray)
{
    for (const MyAtlasStructureItemPtr& item : itemArray)
        addAtlasItem(item);
}

void MyAtlasPrintPrimer::requestPrimingWithDelegate(MyAtlasPrintPrimerDelegate* delegate)
{
    MY_PRECONDITION(_operation == nullptr);
    MY_PRECONDITION(delegate != nullptr);
    // Primer and operation hold each other from here on, until completion or cancelling resets
    // this pointer.
    _operation = std::make_shared<MyAtlasPrintPrimerOperation>(shared_from_this(), delegate);
    // The queued function has its own reference, so the operation outlives a reset made by
    // cancelPriming() while main() is still running.
    MyStartOnPool(*operationQueue(), [operation = _operation] { operation->main(); });
}

void MyAtlasPrintPrimer::cancelPriming()
{
    MY_PRECONDITION(_operation != nullptr);
    _operation->cancel();
    _operation.reset();
}

int MyAtlasPrintPrimer::doneCount() const
{
    MY_PRECONDITION(_operation != nullptr);
    return _operation->doneCount();
}

int MyAtlasPrintPrimer::pageCount() const
{
    if (_sheetNodeArray.isEmpty())
        return 0;
    const int count = 2 * int(_sheetNodeArray.size());
    // Three sheets give 6 pages, or 5 when the back of the third is empty; empty sides of earlier
    // sheets still count.
    return _sheetNodeArray.last()->versoNode()->isEmpty() ? count - 1 : count;
}

void MyAtlasPrintPrimer::operationDidBuildPdfCache(std::shared_ptr<MyPdfCache> cache)
{
    _pdfCache = std::move(cache);
}

void MyAtlasPrintPrimer::operationDidComplete(QList<MySheetNodePtr> sheetNodeArray)
{
    _sheetNodeArray = std::move(sheetNodeArray);
    _operation.reset();
}
