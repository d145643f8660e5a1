#pragma once
// A route document: owns the flight data and the saved window state, reads and writes the route file, runs
// every edit job through its undo manager and announces it, tells the application delegate which document is
// the main one, and hands the window's zoom and the end of an edit before a save to the pane in use.
// Main thread only.
#include "MyDocumentBase.h"
#include "MyEditJob.h"
#include "MyPrintOperationBase.h"
#include "MyToolbar.h"

#include <QPointer>
#include <QRect>

#include <memory>

class MyFlightData;
class MyFormLayout;
class MyOutlineViewControllerBase;
class MyWindowSetup;

class MyDocument : public MyDocumentBase {
    Q_OBJECT
public:
    explicit MyDocument(QObject* parent = nullptr);
    ~MyDocument() override;

    // Never nothing after a successful read.
    std::shared_ptr<MyFlightData> flightData() const { return _flightData; }
    void setFlightData(std::shared_ptr<MyFlightData> flightData);
    // The window state read from the file; nothing for a new document.
    std::shared_ptr<MyWindowSetup> windowSetup() const { return _windowSetup; }

    // The source list of the window, set by the shell when it fills the window; not owned.
    MyOutlineViewControllerBase* outlineViewController() const { return _outletOutlineViewController; }
    void setOutlineViewController(MyOutlineViewControllerBase* controller) { _outletOutlineViewController = controller; }

    // The document's log-form model (repairing an absent or unknown identifier); nothing while the application
    // has no model at all.
    const MyFormLayout* formLayout();

    // Runs a job, registers its inverse for undo (undo and redo run inverses the same way) and announces it. A job
    // of the user's (not an undo or redo) first enters the window's edit in progress.
    void runJob(const std::shared_ptr<MyEditJob>& job);

    // The zoomed frame being computed, read and changed by the pane that answers actionUpdateStandardFrame.
    QRect standardFrame() const { return _standardFrame; }
    void setStandardFrame(const QRect& frame) { _standardFrame = frame; }
    // The object that must take the keyboard focus before a save, named by the pane that answers
    // actionUpdatePreferredResponder.
    QObject* preferredResponder() const { return _preferredResponder; }
    void setPreferredResponder(QObject* responder) { _preferredResponder = responder; }

    MyToolbar* toolbar() const { return _toolbar; }

    // The print that File > Print… runs, stored by the controller of the pane that prints; owned.
    MyPrintOperationBase* printOperation() const { return _printOperation.get(); }
    void setPrintOperation(std::unique_ptr<MyPrintOperationBase> printOperation);

    // Content of the route file.
    QByteArray dataOfType(const QString& typeName, std::optional<MyError>& error) override;
    bool readFromData(const QByteArray& data, const QString& typeName, std::optional<MyError>& error) override;

    // Every save request first ends an edit in progress, then is announced and counted.
    void save(Completion done = {}) override;
    void saveAs(Completion done = {}) override;

    // Menu commands.
    Q_INVOKABLE void actionToggleToolbarShown(QObject* sender);
    Q_INVOKABLE void actionShowExportToKMLPanel(QObject* sender);
    // The end of the export panel, when the user chose a file: writes it, then opens it in Google Earth if asked.
    void exportToKmlPanelDidEnd(const QString& path, bool openWithGoogleEarth);
    bool validateMenuItem(QAction* item) override;

    void restoreWindowState();

signals:
    // MyEditJobWillRunNotification: before a job runs, except during undo and redo.
    void editJobWillRun(const std::shared_ptr<MyEditJob>& job);
    // MyEditJobDidRunNotification: after every job run, undo and redo included; the job that ran.
    void editJobDidRun(const std::shared_ptr<MyEditJob>& job);
    // MyDocumentDidLoadFlightDataNotification: at the end of every read, failed or not.
    void documentDidLoadFlightData();
    // MyDocumentDidLoadNibNotification: the window has been made.
    void documentDidLoadNib();
    // MyDocumentDidSaveFlightDataNotification: each time a save is requested.
    void documentDidSaveFlightData();
    // MyDocumentDidChangeFormLayoutNotification: the log-form model of the document changed.
    void documentDidChangeFormLayout();
    // MyDocumentDidChangePrintInfo: the user chose a new page setup (MyNotificationKeyPrintInfo), before the
    // document takes it.
    void documentDidChangePrintInfo(const QPageLayout& printInfo);

protected:
    bool revertFromData(const QByteArray& data, const QString& typeName, std::optional<MyError>& error) override;
    QMainWindow* makeWindow() override;
    void windowControllerDidLoadNib() override;
    void windowDidBecomeMain() override;
    void windowWillClose() override;
    QRect windowWillUseStandardFrame(const QRect& defaultFrame) override;
    void terminateEditing() override;
    MyPrintOperationBase* printOperationWithSettings(std::optional<MyError>& error) override;
    bool shouldChangePrintInfo(const QPageLayout& newPrintInfo) override;

private:
    void setupPreferredFormLayout();
    Completion announcingSaveRequest(Completion done);
    void announceSaveRequest();

    void installReadResult(std::shared_ptr<MyFlightData> flightData, std::shared_ptr<MyWindowSetup> windowSetup);

    std::shared_ptr<MyFlightData> _flightData;
    std::shared_ptr<MyWindowSetup> _windowSetup;
    MyOutlineViewControllerBase* _outletOutlineViewController = nullptr;
    QRect _standardFrame;
    QPointer<QObject> _preferredResponder;
    QPointer<MyToolbar> _toolbar;
    std::unique_ptr<MyPrintOperationBase> _printOperation;
};
