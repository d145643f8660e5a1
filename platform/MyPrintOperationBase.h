#pragma once
// A print as the document class sees it: made by the controller that prints (which knows the view and its
// pages), kept by the document and run over the document's window. Main thread only.
class QWidget;

class MyPrintOperationBase {
public:
    virtual ~MyPrintOperationBase() = default;
    // Shows the print panel over the window, then prints; false when the user cancelled or the print failed.
    virtual bool runOperationModalForWindow(QWidget* window) = 0;
};
