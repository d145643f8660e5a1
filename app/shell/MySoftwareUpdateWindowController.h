#pragma once
// The software update window: the state of a check (on going, failure, new release, no new release) with a
// conclusion button that closes the window or opens the download page, and a progress sheet whose cancel button
// asks the owner to cancel the check. Made on first need and kept. Main thread only.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <memory>

class MySoftwareUpdateOperation;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

class MySoftwareUpdateWindowController : public QObject {
    Q_OBJECT
public:
    explicit MySoftwareUpdateWindowController(QObject* parent = nullptr);
    ~MySoftwareUpdateWindowController() override;

    // Shows the state of a finished operation, or the on going state without one, and keeps its download page.
    void setupWithOperation(const std::shared_ptr<const MySoftwareUpdateOperation>& operation);
    // Shows that no check can be made because no release server is set.
    void setupWithoutReleaseServer();
    void showProgressSheet();
    void closeProgressSheet();
    bool isWindowVisible() const;
    // Loads the window on first use.
    void loadWindow();
    // Shows the window in the on going state.
    void showWindow();
    void close();
    // Sizes the button to its title plus 10 pixels and centres it in its row; its height and y stay.
    void setConclusionButtonTitle(const QString& title);
    // Opens the download page in the browser (a beep when it cannot be opened), then closes the window.
    void actionGotoDownloadPage();

    QWidget* window() const { return _window; }
    QLabel* messageLabel() const { return _outletMessageLabel; }
    QLabel* detailLabel() const { return _outletDetailLabel; }
    QPushButton* conclusionButton() const { return _outletConclusionButton; }
    QDialog* progressSheet() const { return _outletProgressSheet; }
    QProgressBar* progressIndicator() const { return _outletProgressIndicator; }
    QPushButton* progressCancelButton() const { return _progressCancelButton; }
    const QString& downloadURL() const { return _downloadURL; }

signals:
    // The progress sheet's cancel button (actionCancelSoftwareUpdate).
    void cancelRequested();

private:
    void windowDidLoad();
    void actionConclusion();

    QPointer<QWidget> _window;
    QLabel* _outletMessageLabel = nullptr;
    QLabel* _outletDetailLabel = nullptr;
    QPushButton* _outletConclusionButton = nullptr;
    QDialog* _outletProgressSheet = nullptr;
    QProgressBar* _outletProgressIndicator = nullptr;
    QPushButton* _progressCancelButton = nullptr;
    QString _downloadURL;
    bool _conclusionOpensDownloadPage = false;
};
