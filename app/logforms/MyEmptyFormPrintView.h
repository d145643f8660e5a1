#pragma once
// The print view of a blank form of one model: a single page whose every field is empty, laid out for the
// current print's paper at 72 dots per inch (turned when the model's shape differs from the paper's).
#include "MyPageView.h"

class MyFormLayout;

class MyEmptyFormPrintView : public MyPageView {
    Q_OBJECT
public:
    explicit MyEmptyFormPrintView(const MyFormLayout& formLayout, QWidget* parent = nullptr);

    bool knowsPageRange(MyPageRange& range) override;
    QRectF rectForPage(int page) override;

private:
    void createFormView();

    const MyFormLayout& _formLayout;
    MyFormView* _formView = nullptr; // a child, made for the first page asked
};
