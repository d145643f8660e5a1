#pragma once
// Runs the print dialog for a primed atlas print job and prints what the user chose: to a PDF file, or to a
// printer by handing the imposed PDF to the print system, so that the charts print as drawings at the printer's
// own resolution. Tests install their own panel to print without a dialog.
#include <QString>

class MyAtlasPrintView;
class QWidget;

class MyAtlasPrintPanel {
public:
    virtual ~MyAtlasPrintPanel() = default;

    // The panel in use; setShared(nullptr) goes back to the dialog. The caller keeps ownership.
    static MyAtlasPrintPanel& shared();
    static void setShared(MyAtlasPrintPanel* panel);

    // Margins 0, the pages fitted to the paper, A4 both sides by default. False when cancelled or failed (a
    // failure has been shown to the user).
    // To a printer, true once the PDF is handed to the print system: its failure is shown when it ends.
    virtual bool runPrintOperation(QWidget* window, MyAtlasPrintView& view);

    // "The atlas could not be printed", with the reason given; logged too.
    static void presentPrintError(QWidget* window, const QString& reason);
};
