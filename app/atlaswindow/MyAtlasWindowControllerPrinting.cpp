// The atlas window's printing: the preparation in the background with its progress sheet, then the print panel.
#include "MyAtlasWindowController.h"

#include "AtlasWindowLog.h"
#include "MyAtlasPrintPanel.h"
#include "MyAtlasPrintView.h"
#include "MyAtlasProgressSheet.h"
#include "MyAtlasTableDataSource.h"
#include "MyAtlasWindowSheets.h"
#include "MyAtlasWindowTexts.h"

#include <QLabel>
#include <QProgressBar>

using namespace MyAtlasWindowTexts;

// An empty selection stands for the whole atlas. Items for which the audit report gives a null
// path have no file to print and are dropped, so the result can be empty even when rows are
// selected.
QList<MyAtlasStructureItemPtr> MyAtlasWindowController::collectPrintableItems() const
{
    QList<MyAtlasStructureItemPtr> items;
    if (!_auditReport || !_outletAtlasTableDataSource)
        return items;
    QList<MyAtlasStructureItemPtr> chosen = _outletAtlasTableDataSource->selectedAtlasStructureItemArray();
    if (chosen.isEmpty())
        chosen = _atlasStructure->itemArray();
    // as_const keeps the loop from detaching the shared list.
    for (const MyAtlasStructureItemPtr& item : std::as_const(chosen))
        if (!_auditReport->latestPathForAtlasStructureItem(*item).isNull())
            items.append(item);
    return items;
}

// Starts one print preparation at a time, and none while a download is under way. The work then
// continues through the organizer callbacks, which end in organizerDidComplete, or through
// actionCancelPrint.
void MyAtlasWindowController::actionPrintDocument(QObject*)
{
    const QList<MyAtlasStructureItemPtr> items = collectPrintableItems();
    if (items.isEmpty() || _atlasPrintPrimer || _atlasDownloader)
        return;
    // The progress sheet opens only if the preparation takes longer than half a second, so a short
    // job does not flash it. The timer is set up before the request, so a completion finds it
    // there to reset.
    _primingTimer = std::make_unique<QTimer>();
    _primingTimer->setSingleShot(true);
    _primingTimer->setInterval(500);
    connect(_primingTimer.get(), &QTimer::timeout, this, &MyAtlasWindowController::beginPrintPrimerProgressSheet);
    _primingTimer->start();
    _atlasPrintPrimer = MyAtlasPrintPrimer::create(_auditReport);
    _atlasPrintPrimer->addAtlasItemArray(items);
    _atlasPrintPrimer->requestPrimingWithDelegate(this);
}

// Called by the timer. Progress may have been made before the sheet opens, so the bar and label
// are filled in first.
void MyAtlasWindowController::beginPrintPrimerProgressSheet()
{
    if (!_atlasPrintPrimer)
        return;
    _ui.printPrimingProgressIndicator->setRange(0, int(_atlasPrintPrimer->atlasItemArray().size()));
    updatePrintPrimerProgress(*_atlasPrintPrimer);
    _ui.printPrimingWindow->open();
}

void MyAtlasWindowController::updatePrintPrimerProgress(MyAtlasPrintPrimer& primer)
{
    // A primer that is no longer priming counts as finished, which shows a full bar whatever its
    // doneCount.
    const int done = primer.isPriming() ? primer.doneCount() : int(primer.atlasItemArray().size());
    const int count = int(primer.atlasItemArray().size());
    _ui.printPrimingProgressIndicator->setValue(done);
    _ui.printPrimingProgressLabel->setText(
        format("atlas-print-primer-progress-label", {QLocale().toString(done), QLocale().toString(count)}));
}

// Nothing to show yet: the timer decides when the sheet opens.
void MyAtlasWindowController::organizerDidBegin(MyAtlasPrintPrimer&)
{
}

void MyAtlasWindowController::organizerDidProgress(MyAtlasPrintPrimer& primer)
{
    // Reports from a primer that has been cancelled or replaced are ignored.
    if (&primer == _atlasPrintPrimer.get())
        updatePrintPrimerProgress(primer);
}

void MyAtlasWindowController::organizerDidComplete(MyAtlasPrintPrimer& primer)
{
    if (&primer != _atlasPrintPrimer.get())
        return;
    // Without this reset the timer could still fire later. The move below empties
    // _atlasPrintPrimer, which lets actionPrintDocument accept a new job.
    _primingTimer.reset();
    _ui.printPrimingWindow->endSheet();
    // The primer stays with the print view until printing is over.
    const std::shared_ptr<MyAtlasPrintPrimer> printed = std::move(_atlasPrintPrimer);
    if (printed->pageCount() == 0) {
        // Every chosen file failed to decode: an empty print job would say nothing of why.
        MyLog(lcAtlasWindow, "%s found no page to print", "-[MyAtlasWindowController organizerDidComplete:]");
        MyAtlasAlert alert;
        alert.messageText = text("atlas-print-error-message");
        alert.informativeText = text("atlas-print-error-no-page-information");
        alert.buttonTitles = {text("button-title-ok")};
        MyAtlasWindowSheets::shared().beginAlertSheet(_ui.window, alert, [](int) {});
        return;
    }
    MyAtlasPrintView view(printed);
    MyAtlasPrintPanel::shared().runPrintOperation(_ui.window, view);
}

// Priming is cancelled while the primer is still held. Once the pointer is reset, a late report no
// longer matches it and is dropped; resetting the timer keeps the sheet from opening afterwards.
void MyAtlasWindowController::actionCancelPrint(QObject*)
{
    _ui.printPrimingWindow->endSheet();
    if (_atlasPrintPrimer && _atlasPrintPrimer->isPriming())
        _atlasPrintPrimer->cancelPriming();
    _atlasPrintPrimer.reset();
    _primingTimer.reset();
}

