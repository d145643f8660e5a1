/*
 * Reports a single page and builds its form view when that page's rectangle is first asked for,
 * from the print settings in force then.
 */
#include "MyEmptyFormPrintView.h"

#include "MyDocumentBase.h"
#include "MyFormLayout.h"
#include "MyFormView.h"
#include "MyPrintOperation.h"

MyEmptyFormPrintView::MyEmptyFormPrintView(const MyFormLayout& formLayout, QWidget* parent)
    : MyPageView(parent)
    , _formLayout(formLayout)
{
}

bool MyEmptyFormPrintView::knowsPageRange(MyPageRange& range)
{
    range = {1, 1};
    return true;
}

QRectF MyEmptyFormPrintView::rectForPage(int)
{
    // Later calls reuse the view, so it keeps the layout of the first call.
    if (!_formView)
        createFormView();
    return rect();
}

void MyEmptyFormPrintView::createFormView()
{
    const MyPrintOperation* operation = MyPrintOperation::currentOperation();
    // Outside a running print operation the shared settings are used.
    const QPageLayout printInfo = operation ? operation->printInfo() : MyDocumentBase::sharedPrintInfo();
    const unsigned orientation = _formLayout.orientationForPrintInfo(printInfo);
    // The page is set up before contentRect is read for the form view's rectangle.
    setupWithPrintInfo(printInfo, 72, orientation);
    // Its data source stays the empty one: every field prints empty, and there is no document.
    _formView = new MyFormView(widgetRectFromViewRect(contentRect()), _formLayout, this);
    _formView->show();
    if (orientation == 1)
        turnForPrint(printInfo);
}
