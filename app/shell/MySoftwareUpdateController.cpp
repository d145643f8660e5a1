/*
 * Runs update checks one after another on a single pool thread and shows their outcome in a window
 * made when first needed. A start creates an operation and queues its main(); the operation later
 * comes back through the finish handler. The stored operation stands for the current check: a new
 * one starts only while it is empty, and both a cancel and a finish clear it.
 */
#include "MySoftwareUpdateController.h"

#include "MySoftwareUpdateOperation.h"
#include "MyThreadHandOver.h"
#include "MySoftwareUpdateWindowController.h"
#include "MyUserDefaults.h"

#include <QDateTime>

MySoftwareUpdateController::MySoftwareUpdateController(QObject* parent)
    : QObject(parent)
{
    // With one thread, a check started right after a cancel waits until the cancelled one has left
    // main().
    _operationQueue.setMaxThreadCount(1);
}

MySoftwareUpdateController::~MySoftwareUpdateController()
{
    // Without the cancel, the wait below would last for the whole pause or transfer.
    if (_softwareUpdateOperation)
        _softwareUpdateOperation->cancel();
    _operationQueue.waitForDone();
}

void MySoftwareUpdateController::startSoftwareUpdateOperation()
{
    if (_softwareUpdateOperation || !MySoftwareUpdateOperation::hasReleaseSource())
        return;
    auto operation = std::make_shared<MySoftwareUpdateOperation>(
        this, [this](const std::shared_ptr<MySoftwareUpdateOperation>& finished) {
            softwareUpdateOperationDidFinish(finished);
        });
    _softwareUpdateOperation = operation;
    // The lambda's copy keeps the operation alive on the pool after a cancel has dropped the
    // member.
    MyStartOnPool(_operationQueue, [operation] { operation->main(); });
}

MySoftwareUpdateWindowController* MySoftwareUpdateController::makeWindowController()
{
    if (!_softwareUpdateWindowController) {
        _softwareUpdateWindowController = new MySoftwareUpdateWindowController(this);
        connect(_softwareUpdateWindowController, &MySoftwareUpdateWindowController::cancelRequested, this,
                [this] { actionCancelSoftwareUpdate(_softwareUpdateWindowController); });
        _softwareUpdateWindowController->loadWindow();
        if (_windowDidLoadHandler)
            _windowDidLoadHandler(_softwareUpdateWindowController->window());
    }
    return _softwareUpdateWindowController;
}

void MySoftwareUpdateController::actionSoftwareUpdate(QObject*)
{
    MySoftwareUpdateWindowController* window = makeWindowController();
    window->showWindow();
    // This comes after showWindow(), which puts in the in-progress text and would overwrite the
    // conclusion.
    if (!_softwareUpdateOperation && !MySoftwareUpdateOperation::hasReleaseSource()) {
        window->setupWithoutReleaseServer();
        return;
    }
    // If a check is already running, the start below does nothing and the sheet simply shows that
    // check's progress.
    window->showProgressSheet();
    startSoftwareUpdateOperation();
}

void MySoftwareUpdateController::actionCancelSoftwareUpdate(QObject*)
{
    if (_softwareUpdateWindowController) {
        _softwareUpdateWindowController->closeProgressSheet();
        _softwareUpdateWindowController->close();
    }
    if (_softwareUpdateOperation) {
        _softwareUpdateOperation->cancel();
        _softwareUpdateOperation.reset();
    }
}

void MySoftwareUpdateController::softwareUpdateOperationDidFinish(
    const std::shared_ptr<MySoftwareUpdateOperation>& operation)
{
    if (!operation || operation != _softwareUpdateOperation)
        return;
    if (_softwareUpdateWindowController && _softwareUpdateWindowController->isWindowVisible()) {
        _softwareUpdateWindowController->closeProgressSheet();
        _softwareUpdateWindowController->setupWithOperation(operation);
    } else if (operation->isNewReleaseAvailable()) {
        MySoftwareUpdateWindowController* window = makeWindowController();
        window->showWindow();
        window->setupWithOperation(operation);
    }
    // A check that read no description leaves the date alone, so a failure does not count as a
    // check made.
    if (operation->releaseDictionary())
        MySetLastUpdateCheckDate(QDateTime::currentDateTime());
    _softwareUpdateOperation.reset();
}
