#pragma once
// The licence agreement, run modally before the first untitled document while it has not been accepted.
// Made for each run.
#include <QDialog>
#include <QString>

class QPushButton;
class QTextBrowser;

class MyLicenseWindowController : public QDialog {
    Q_OBJECT
public:
    // The licence text is the resource at the path, an HTML text.
    explicit MyLicenseWindowController(const QString& licensePath = QStringLiteral(":/text/License.html"),
                                       QWidget* parent = nullptr);

    // Runs the window modally, closes it, and answers true only when the user accepted; closing the window by
    // other means counts as a refusal.
    bool showWindowModallyAndClose();

    QTextBrowser* licenseTextView() const { return _outletLicenseTextView; }
    QPushButton* acceptButton() const { return _acceptButton; }
    QPushButton* rejectButton() const { return _rejectButton; }

private:
    void windowDidLoad(const QString& licensePath);

    QTextBrowser* _outletLicenseTextView;
    QPushButton* _acceptButton;
    QPushButton* _rejectButton;
};
