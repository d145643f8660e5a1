#include "MyAtlasPrintPanel.h"

#include "AtlasWindowLog.h"
#include "MyAtlasPrintView.h"
#include "MyLocalizedString.h"
#include "MyPrompt.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

MyAtlasPrintPanel* installed = nullptr;

void presentPrintError(QWidget* window, const QString& reason)
{
    MyError error;
    error.domain = QStringLiteral("com.vks.error.MyAtlasPrint");
    error.code = 1;
    error.localizedDescription = MyLocalizedString(QStringLiteral("atlas-print-error-message"));
    error.localizedRecoverySuggestion = reason;
    MyPrompt::shared().presentError(window, error);
}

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
        return QString();
    }
}

// The print system's command line client takes the PDF as it is; no shell is involved.
bool submitToPrinter(const QPrinter& printer, const QString& path, const QString& title, QString& errorText)
{
    QStringList arguments {QStringLiteral("-d"), printer.printerName(), QStringLiteral("-t"), title,
                           QStringLiteral("-n"), QString::number(std::max(1, printer.copyCount())),
                           QStringLiteral("-o"), QStringLiteral("media=A4"), QStringLiteral("-o"),
                           QStringLiteral("fit-to-page")};
    if (const QString sides = sidesOption(printer.duplex()); !sides.isEmpty())
        arguments << QStringLiteral("-o") << sides;
    arguments << QStringLiteral("--") << path;
    QProcess process;
    process.start(QStringLiteral("lp"), arguments);
    if (!process.waitForStarted(10000)) {
        errorText = process.errorString();
        return false;
    }
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        errorText = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }
    return true;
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
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("atlas.pdf"));
        if (folder.isValid() && view.printToFile(path, from, to, errorText)
            && submitToPrinter(printer, path, view.printJobTitle(), errorText))
            return true;
    }
    MyLog(lcAtlasWindow, "%s failed to print: %s", "-[MyAtlasPrintPanel runPrintOperation:view:]", MyUtf8(errorText));
    presentPrintError(window, errorText);
    return false;
}
