#pragma once
// A small modal panel with two lines of text, a progress bar and a stop button. Its texts and progress may be
// changed from any thread through the perform... setters, which only schedule the change on the main thread.
//
// The progress is kept as doubles (minimum 0, maximum 100 and value 0 at creation) and shown by the bar in
// thousandths of the range.
#include <QDialog>
#include <QRect>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// Content rectangle of the default panel, screen coordinates.
inline constexpr QRect MyProgressPanelDefaultContentRect {500, 622, 446, 107};
// How a modal run ends: stopped by the stop handler, or aborted (also by the close box or Escape).
inline constexpr int MyModalResponseStop = -1000;
inline constexpr int MyModalResponseAbort = -1001;

class MyProgressPanel : public QDialog {
public:
    using StopHandler = std::function<void(MyProgressPanel& panel)>;

    explicit MyProgressPanel(QWidget* parent = nullptr);
    // The rectangle's position and width; the panel is always 107 points high.
    explicit MyProgressPanel(const QRect& contentRect, QWidget* parent = nullptr);

    // Runs the panel modally until stopModal() (true) or abortModal() (false). The stop button calls the handler
    // with the panel; the handler ends the run.
    bool runModal(StopHandler stop);
    void stopModal() { done(MyModalResponseStop); }
    void abortModal() { done(MyModalResponseAbort); }
    void actionStop();

    // Main thread.
    void setProgressIndicatorValue(double value);
    void setProgressIndicatorMinValue(double value);
    void setProgressIndicatorMaxValue(double value);
    void incrementProgressIndicator();
    double progressIndicatorValue() const { return _value; }
    double progressIndicatorMinValue() const { return _minValue; }
    double progressIndicatorMaxValue() const { return _maxValue; }

    // Any thread: the change is made later on the main thread; nothing happens once the panel is gone.
    void performSetTopTextFieldValue(const QString& text);
    void performSetBottomTextFieldValue(const QString& text);
    void performSetProgressIndicatorValue(double value);
    void performSetProgressIndicatorMinValue(double value);
    void performSetProgressIndicatorMaxValue(double value);
    void performIncrementProgressIndicator();

    QPushButton* button() const { return _button; }
    QLabel* topTextField() const { return _topTextField; }
    QLabel* bottomTextField() const { return _bottomTextField; }
    QProgressBar* progressIndicator() const { return _progressIndicator; }

    void reject() override; // the close box and Escape abort the run

private:
    void performOnMainThread(std::function<void()> change);
    void updateProgressIndicator();

    QPushButton* _button;
    QLabel* _topTextField;
    QLabel* _bottomTextField;
    QProgressBar* _progressIndicator;
    StopHandler _stopHandler;
    double _minValue = 0;
    double _maxValue = 100;
    double _value = 0;
};
