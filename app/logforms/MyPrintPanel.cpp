/*
 * Hands out one shared print panel: the installed one if there is any, else a dialog that writes
 * the user's choices into the given printer.
 */
#include "MyPrintPanel.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

class MyDialogPrintPanel : public MyPrintPanel {
public:
    bool runModal(QPrinter& printer, QWidget* window) override
    {
        QPrintDialog dialog(&printer, window);
        return dialog.exec() == QDialog::Accepted;
    }
};

MyPrintPanel*& installedPanel()
{
    // Returned by reference, so that setShared can assign through it.
    static MyPrintPanel* panel = nullptr;
    return panel;
}

} // namespace

MyPrintPanel& MyPrintPanel::shared()
{
    static MyDialogPrintPanel dialogPanel;
    MyPrintPanel* panel = installedPanel();
    return panel ? *panel : dialogPanel;
}

void MyPrintPanel::setShared(MyPrintPanel* panel)
{
    installedPanel() = panel;
}
