#pragma once
// The print panel through which the user chooses a printer and its settings before a print. The shared panel is
// Qt's print dialog; tests install their own (for instance one that prints to a PDF file) without a person.
class QPrinter;
class QWidget;

class MyPrintPanel {
public:
    virtual ~MyPrintPanel() = default;

    // The panel in use; setShared(nullptr) goes back to the default one. The caller keeps ownership.
    static MyPrintPanel& shared();
    static void setShared(MyPrintPanel* panel);

    // Lets the user set the printer up; false when the user cancelled.
    virtual bool runModal(QPrinter& printer, QWidget* window) = 0;
};
