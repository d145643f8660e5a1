#pragma once
// A sheet of paper showing one log form: the paper size of a page setup at a resolution (120 dots per inch on
// screen, 72 in print), whose printable area holds the form view. A form whose shape differs from the paper's is
// laid out on the sheet turned a quarter turn (orientation 1): the sheet is then as wide as the paper is high.
// The view is not flipped: its content rectangle, like the original platform's frames, has its origin at the lower
// left. Main thread only.
#include <QPageLayout>
#include <QRectF>
#include <QTransform>
#include <QWidget>

class MyFormView;

// Pages from `location`, `length` of them (numbered from 1).
struct MyPageRange {
    int location = 1;
    int length = 0;
};

class MyPageView : public QWidget {
    Q_OBJECT
public:
    explicit MyPageView(QWidget* parent = nullptr);

    // 0 when the form's shape matches the paper's, 1 when the form is turned on it.
    unsigned orientation() const { return _orientation; }
    // The printable area in view units, origin at the lower left; empty until set up.
    QRectF contentRect() const { return _contentRect; }
    bool isFlipped() const { return false; }

    // Sizes the sheet: the paper of the page setup at the resolution, turned when orientation is 1.
    void setupWithPrintInfo(const QPageLayout& printInfo, float dpi, unsigned orientation);
    // A rectangle of the view (origin at the lower left) in the widget's coordinates (y down), for subviews.
    QRectF widgetRectFromViewRect(const QRectF& rect) const;
    // The form view that the sheet shows: its first subview, when that is a form view.
    MyFormView* formView() const;

    // Printing: the pages the view prints and the rectangle of each (pages from 1). A plain sheet prints one page
    // of its bounds.
    virtual bool knowsPageRange(MyPageRange& range);
    virtual QRectF rectForPage(int page);
    // From the view's units to the points of the paper it prints on (y down): a quarter turn for a turned sheet
    // printed on upright paper, the identity otherwise.
    QTransform paperTransform() const { return _paperTransform; }
    // Draws the sheet and its form view, as printed.
    void drawPage(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    // After its set-up for print, a turned sheet prints on upright paper of the print settings: the form laid
    // out across the sheet comes out turned a quarter turn (its top towards the paper's right edge).
    void turnForPrint(const QPageLayout& printInfo);

private:
    QRectF _contentRect;
    unsigned _orientation = 0;
    QTransform _paperTransform;
};
