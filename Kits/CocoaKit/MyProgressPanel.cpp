/*
 * Builds a modal panel of fixed height and converts its progress, kept as doubles, into bar steps
 * after each change. The plain setters act at once, while the perform... methods post a closure to
 * the panel's thread. runModal() keeps the stop handler for the length of the run; pressing the
 * button only calls it, and the run goes on until stopModal() or abortModal() is called.
 */
#include "MyProgressPanel.h"

#include "MyThreadHandOver.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr int panelHeight = 107;
constexpr int barSteps = 1000;

// The panel's layout is given with y up from its bottom edge; widgets count y down from the top.
QRect fromBottom(int x, int y, int width, int height)
{
    // The button, at y 12 and 32 high, lands 107 - 12 - 32 = 63 below the top.
    return QRect(x, panelHeight - y - height, width, height);
}

QLabel* makeTextField(QWidget* parent, const QString& text, const QRect& frame, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(frame);
    label->setFont(font);
    label->setFrameShape(QFrame::NoFrame);
    label->setAutoFillBackground(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

MyProgressPanel::MyProgressPanel(QWidget* parent) : MyProgressPanel(MyProgressPanelDefaultContentRect, parent)
{
}

MyProgressPanel::MyProgressPanel(const QRect& contentRect, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setGeometry(contentRect.x(), contentRect.y(), contentRect.width(), panelHeight);
    // fromBottom() computes with this height, so another height would misplace the controls.
    setFixedHeight(panelHeight);

    _button = new QPushButton(this);
    _button->setGeometry(fromBottom(348, 12, 85, 32));
    // Push buttons in a dialog are auto-default, which would let Return press this one.
    _button->setAutoDefault(false);
    connect(_button, &QPushButton::clicked, this, [this] { actionStop(); });

    const QFont regular = QApplication::font();
    QFont small = regular;
    // A font sized in pixels reports -1 points; the minimum of 1 keeps the size valid.
    small.setPointSizeF(std::max(regular.pointSizeF() - 2, 1.0));
    _topTextField = makeTextField(this, QStringLiteral("ED_6.BIT"), fromBottom(17, 78, 412, 17), regular);
    _bottomTextField = makeTextField(this, QStringLiteral("File 1/2"), fromBottom(17, 22, 332, 14), small);

    _progressIndicator = new QProgressBar(this);
    _progressIndicator->setGeometry(fromBottom(18, 50, 410, 20));
    _progressIndicator->setRange(0, barSteps);
    _progressIndicator->setTextVisible(false);
    updateProgressIndicator();
}

bool MyProgressPanel::runModal(StopHandler stop)
{
    // Held as a member so that the button can reach it while exec() blocks. It is cleared
    // afterwards, which also releases whatever it captured.
    _stopHandler = std::move(stop);
    const int response = exec();
    _stopHandler = nullptr;
    return response == MyModalResponseStop;
}

void MyProgressPanel::actionStop()
{
    if (_stopHandler)
        _stopHandler(*this);
}

void MyProgressPanel::reject()
{
    // QDialog's own reject() would end the run with another result code than the abort response.
    abortModal();
}

void MyProgressPanel::setProgressIndicatorValue(double value)
{
    _value = value;
    updateProgressIndicator();
}

void MyProgressPanel::setProgressIndicatorMinValue(double value)
{
    _minValue = value;
    updateProgressIndicator();
}

void MyProgressPanel::setProgressIndicatorMaxValue(double value)
{
    _maxValue = value;
    updateProgressIndicator();
}

void MyProgressPanel::incrementProgressIndicator()
{
    // The value itself is not clamped: past the maximum it keeps counting while the bar stays
    // full.
    setProgressIndicatorValue(_value + 1);
}

void MyProgressPanel::updateProgressIndicator()
{
    const double range = _maxValue - _minValue;
    // From 0 to 100, a value of 37.5 gives 0.375 and so 375 steps. An empty or reversed range
    // shows 0 instead of dividing by it.
    const double fraction = range > 0 ? std::clamp((_value - _minValue) / range, 0.0, 1.0) : 0.0;
    // A NaN value gets through the clamp and is caught here, before it is rounded to an integer.
    _progressIndicator->setValue(std::isfinite(fraction) ? int(std::lround(fraction * barSteps)) : 0);
}

void MyProgressPanel::performOnMainThread(std::function<void()> change)
{
    MyPostToThreadOf(this, std::move(change));
}

void MyProgressPanel::performSetTopTextFieldValue(const QString& text)
{
    // The text is captured by value because the caller's string may be gone when the closure runs.
    performOnMainThread([this, text] { _topTextField->setText(text); });
}

void MyProgressPanel::performSetBottomTextFieldValue(const QString& text)
{
    performOnMainThread([this, text] { _bottomTextField->setText(text); });
}

void MyProgressPanel::performSetProgressIndicatorValue(double value)
{
    performOnMainThread([this, value] { setProgressIndicatorValue(value); });
}

void MyProgressPanel::performSetProgressIndicatorMinValue(double value)
{
    performOnMainThread([this, value] { setProgressIndicatorMinValue(value); });
}

void MyProgressPanel::performSetProgressIndicatorMaxValue(double value)
{
    performOnMainThread([this, value] { setProgressIndicatorMaxValue(value); });
}

void MyProgressPanel::performIncrementProgressIndicator()
{
    // The old value is read when the closure runs, so increments posted from several threads add
    // up.
    performOnMainThread([this] { incrementProgressIndicator(); });
}
