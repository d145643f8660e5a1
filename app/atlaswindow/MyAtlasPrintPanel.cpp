/*
 * Turns a print view into a PDF file or a print. The page range comes from the view, the dialog
 * narrows it, and the view then writes the chosen pages as a PDF. For a file the work ends there;
 * for a printer the PDF is written in a temporary folder and handed, with the arguments for lp, to
 * a MyAtlasPrinterJob.
 */
#include "MyAtlasPrintPanel.h"

#include "AtlasWindowLog.h"
#include "MyAtlasPrintView.h"
#include "MyAtlasPrinterJob.h"
#include "MyLocalizedString.h"
#include "MyPrompt.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Not owned: whoever installs a panel must replace it or set null before destroying it, since
// shared() hands out a reference to it.
MyAtlasPrintPanel* installed = nullptr;

QString sidesOption(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone:
        return QStringLiteral("sides=one-sided");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("sides=two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("sides=two-sided-short-edge");
    default:
        // Empty for any other mode, such as automatic: lpArguments then leaves the option out and
        // the print system decides.
        return QString();
    }
}

// The print system's command line client's arguments for the PDF: the printer, copies and sides chosen, A4 paper.
QStringList lpArguments(const QPrinter& printer, const QString& path, const QString& title)
{
    QStringList arguments {QStringLiteral("-d"), printer.printerName(), QStringLiteral("-t"), title,
                           QStringLiteral("-n"), QString::number(std::max(1, printer.copyCount())),
                           QStringLiteral("-o"), QStringLiteral("media=A4"), QStringLiteral("-o"),
                           QStringLiteral("fit-to-page")};
    if (const QString sides = sidesOption(printer.duplex()); !sides.isEmpty())
        arguments << QStringLiteral("-o") << sides;
    // The double dash ends the options, so that what follows is read as a file name even if it
    // starts with a dash.
    arguments << QStringLiteral("--") << path;
    return arguments;
}

} // namespace

MyAtlasPrintPanel& MyAtlasPrintPanel::shared()
{
    static MyAtlasPrintPanel dialog;
    return installed ? *installed : dialog;
}

void MyAtlasPrintPanel::setShared(MyAtlasPrintPanel* panel)
{
    installed = panel;
}

bool MyAtlasPrintPanel::runPrintOperation(QWidget* window, MyAtlasPrintView& view)
{
    int first = 0, last = 0;
    view.knowsPageRange(first, last);
    // A job without pages has the range 1 to 0: there is nothing to print, and neither dialog nor
    // error is shown.
    if (last < first)
        return false;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(view.printJobTitle());
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    printer.setDuplex(QPrinter::DuplexLongSide);
    printer.setFromTo(first, last);
    QPrintDialog dialog(&printer, window);
    dialog.setMinMax(first, last);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // The whole job unless a page range was chosen. With pages 1 to 8, a request for 3 to 12
    // prints 3 to 8, and a reversed 5 to 2 prints page 5 alone.
    int from = first, to = last;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(first, printer.fromPage());
        to = std::min(last, std::max(from, printer.toPage()));
    }
    QString errorText;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (view.printToFile(printer.outputFileName(), from, to, errorText))
            return true;
    } else {
        // The folder deletes its content when destroyed, so it must pass to the job, which
        // outlives this function; if writing fails, it goes at the end of this block.
        auto folder = std::make_unique<QTemporaryDir>();
        const QString path = folder->filePath(QStringLiteral("atlas.pdf"));
        if (folder->isValid() && view.printToFile(path, from, to, errorText)) {
            // lp reports its failure, if any, when it ends.
            MyAtlasPrinterJob::submit(window, lpArguments(printer, path, view.printJobTitle()), std::move(folder));
            return true;
        }
    }
    presentPrintError(window, errorText);
    return false;
}

void MyAtlasPrintPanel::presentPrintError(QWidget* window, const QString& reason)
{
    MyLog(lcAtlasWindow, "%s failed to print: %s", "-[MyAtlasPrintPanel presentPrintError:]", MyUtf8(reason));
    MyError error;
    error.domain = QStringLiteral("com.vks.error.MyAtlasPrint");
    error.code = 1;
    error.localizedDescription = MyLocalizedString(QStringLiteral("atlas-print-error-message"));
    error.localizedRecoverySuggestion = reason;
    MyPrompt::shared().presentError(window, error);
}
