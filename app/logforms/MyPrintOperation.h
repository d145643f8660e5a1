#pragma once
// One print of a page view: the print panel, then every page that the view answers for, each drawn at 72 dots
// per inch (one view unit per point of paper) through the view's paper transform. While it prints, it is the
// current operation, whose settings the print views read. Main thread only.
#include "MyPrintOperationBase.h"

#include <QPageLayout>

#include <memory>

class MyPageView;
class QPrinter;
class QWidget;

class MyPrintOperation : public MyPrintOperationBase {
public:
    MyPrintOperation(MyPageView& view, const QPageLayout& printInfo);
    // An operation that owns its view, as one that a document keeps.
    MyPrintOperation(std::unique_ptr<MyPageView> view, const QPageLayout& printInfo);
    ~MyPrintOperation() override;
    MyPrintOperation(const MyPrintOperation&) = delete;
    MyPrintOperation& operator=(const MyPrintOperation&) = delete;

    // The operation printing now, or none.
    static MyPrintOperation* currentOperation();
    // The paper and printable area of this print: the document's page setup until the print panel returns, the
    // paper chosen there while the pages print.
    const QPageLayout& printInfo() const { return _printInfo; }
    // The view printed.
    const MyPageView& view() const { return _view; }

    // Shows the print panel over the window, then prints; false when the user cancelled or the print failed.
    bool runOperationModalForWindow(QWidget* window) override;
    // Prints on a printer set up already (its page layout becomes this operation's settings).
    bool printOn(QPrinter& printer);

private:
    std::unique_ptr<MyPageView> _ownedView;
    MyPageView& _view;
    QPageLayout _printInfo;
};
