#pragma once
// A window-modal progress sheet over the atlas window: a label over a bar, and the one button that stops the job
// it follows. Escape and closing the sheet press that button, so the sheet never goes while its job runs; the
// controller ends the sheet (endSheet) once the job has stopped or ended.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class MyAtlasProgressSheet : public QDialog {
    Q_OBJECT
public:
    MyAtlasProgressSheet(QWidget* window, const QString& buttonTitle);

    QProgressBar* progressIndicator() const { return _progressIndicator; }
    QLabel* progressLabel() const { return _progressLabel; }
    QPushButton* button() const { return _button; }

    // Hides the sheet; its job is over.
    void endSheet();

    // Escape and the window's close button.
    void reject() override;

private:
    QProgressBar* _progressIndicator = nullptr;
    QLabel* _progressLabel = nullptr;
    QPushButton* _button = nullptr;
};
