#pragma once
// The application delegate's software update check: at most one check at a time on the delegate's own queue,
// started at launch when due or from the menu, cancelled from the progress sheet, and concluded on the main
// thread. A manual check always shows its conclusion; an automatic one shows a window only for a new release.
// A check that read the release description records the date, so that the next launch can tell whether one is due.
// Main thread only.
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

class MySoftwareUpdateOperation;
class MySoftwareUpdateWindowController;
class QWidget;

class MySoftwareUpdateController : public QObject {
    Q_OBJECT
public:
    explicit MySoftwareUpdateController(QObject* parent = nullptr);
    // Cancels a running check and waits for the queue, so that nothing of it outlives the controller.
    ~MySoftwareUpdateController() override;

    // Called once with the window, when it has loaded (the application delegate gives it the menus).
    void setWindowDidLoadHandler(std::function<void(QWidget*)> handler) { _windowDidLoadHandler = std::move(handler); }

    // Starts a check unless one is running or there is no release server to ask.
    void startSoftwareUpdateOperation();
    // Menu commands. Without a release server the check says so at once, asking nobody.
    Q_INVOKABLE void actionSoftwareUpdate(QObject* sender);
    Q_INVOKABLE void actionCancelSoftwareUpdate(QObject* sender);
    // The end of a check, on the main thread. Only the running check is concluded: the late end of a cancelled
    // one changes nothing.
    void softwareUpdateOperationDidFinish(const std::shared_ptr<MySoftwareUpdateOperation>& operation);

    const std::shared_ptr<MySoftwareUpdateOperation>& softwareUpdateOperation() const { return _softwareUpdateOperation; }
    MySoftwareUpdateWindowController* softwareUpdateWindowController() const { return _softwareUpdateWindowController; }
    QThreadPool& operationQueue() { return _operationQueue; }

private:
    MySoftwareUpdateWindowController* makeWindowController();

    QThreadPool _operationQueue;
    std::shared_ptr<MySoftwareUpdateOperation> _softwareUpdateOperation;
    MySoftwareUpdateWindowController* _softwareUpdateWindowController = nullptr;
    std::function<void(QWidget*)> _windowDidLoadHandler;
};
