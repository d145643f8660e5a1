#include "MyDocumentBase.h"

#include "MyCommandRouter.h"
#include "MyDocumentController.h"
#include "MyEditInProgress.h"
#include "MyLocalizedString.h"
#include "MyPrintOperationBase.h"
#include "MyPrompt.h"
#include "MyQuestionInProgress.h"
#include "MyUndoManager.h"
#include "MyWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QPageSize>
#include <QPointer>
#include <QScreen>
#include <QUndoStack>
#include <QWindow>

void MyDocumentBase::finish(const Completion& done, bool result)
{
    if (done)
        done(result);
}

QPageLayout MyDocumentBase::sharedPrintInfo()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

void MyDocumentBase::setPrintInfo(const QPageLayout& printInfo)
{
    if (printInfo == _printInfo)
        return;
    _printInfo = printInfo;
    emit printInfoChanged();
}

MyDocumentBase::MyDocumentBase(QObject* parent)
    : QObject(parent)
    , _undoManager(new MyUndoManager(this))
{
    connect(_undoManager->stack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        updateWindowTitle();
        emit documentEditedChanged(!clean);
    });
}

MyDocumentBase::~MyDocumentBase()
{
    destroyWindow();
}

// The window's events are no longer watched as it goes: its own close on the way out is no close of the document.
void MyDocumentBase::destroyWindow()
{
    QMainWindow* window = _window;
    if (!window)
        return;
    window->removeEventFilter(this);
    if (QWindow* handle = window->windowHandle())
        handle->removeEventFilter(this);
    delete window;
}

QString MyDocumentBase::displayName() const
{
    if (!_filePath.isEmpty())
        return QFileInfo(_filePath).fileName();
    const QString untitled = MyLocalizedString(QStringLiteral("document-name-untitled"));
    return _untitledNumber > 1 ? MyFormatWithObjects(MyLocalizedString(QStringLiteral("document-name-untitled-number")),
                                                     {untitled, QString::number(_untitledNumber)})
                               : untitled;
}

void MyDocumentBase::setUntitledNumber(int number)
{
    _untitledNumber = number;
    updateWindowTitle();
}

bool MyDocumentBase::isDocumentEdited() const
{
    return !_undoManager->stack()->isClean();
}

void MyDocumentBase::tryClose(Completion done)
{
    if (!_window)
        makeWindowControllers();
    if (refusesToClose())
        return finish(done, false);
    askToClose(std::move(done));
}

// What is typed belongs to the document first, so that the question knows of it. The answer is carried out as it
// is given: Save closes once the file is written, Don't Save at once.
void MyDocumentBase::askToClose(Completion done)
{
    // Ending the edit takes the keyboard from the control typed in; a close not carried out gives it back.
    QWidget* focus = QApplication::focusWidget();
    const QPointer<QWidget> keyboard = focus && focus->window() == _window ? focus : nullptr;
    terminateEditing();
    if (!isDocumentEdited()) {
        closeWindow();
        return finish(done, true);
    }
    const QPointer<MyDocumentBase> self(this);
    const Completion closeIfAgreed = [self, done, keyboard](bool agreed) {
        if (self && agreed)
            self->closeWindow();
        else if (keyboard && keyboard->isVisible() && keyboard->isEnabled())
            keyboard->setFocus(Qt::OtherFocusReason);
        finish(done, self && agreed);
    };
    MyPrompt::shared().askSaveChanges(_window, displayName(), [self, closeIfAgreed](MySaveChangesAnswer answer) {
        if (self && answer == MySaveChangesAnswer::Save)
            self->save(closeIfAgreed);
        else
            closeIfAgreed(answer == MySaveChangesAnswer::DontSave);
    });
}

void MyDocumentBase::closeWindow()
{
    _closeAgreed = true;
    // Within the window's own close event, the event is let through instead.
    if (_window && !_answeringCloseEvent)
        _window->close();
}

bool MyDocumentBase::refusesToClose()
{
    if (!isInQuestion())
        return false;
    showQuestion();
    return true;
}

bool MyDocumentBase::isInQuestion() const
{
    return MyQuestionInProgress::isAsking(_window);
}

void MyDocumentBase::showQuestion()
{
    MyQuestionInProgress::bringToFront(_window);
}

void MyDocumentBase::makeWindowControllers()
{
    if (_window)
        return;
    _window = makeWindow();
    _window->installEventFilter(this);
    MyCommandRouter::setWindowDocument(_window, this);
    updateWindowTitle();
    windowControllerDidLoadNib();
}

void MyDocumentBase::showWindows()
{
    makeWindowControllers();
    if (!_window->isVisible())
        placeWindow();
    _window->show();
    _window->raise();
    _window->activateWindow();
}

// A window given a frame of its own (the one saved with its file) keeps it, inside the screen; another steps down
// from the document window in front, so that it does not hide it.
void MyDocumentBase::placeWindow()
{
    if (_window->testAttribute(Qt::WA_Moved)) {
        MyWindowPlacement::setGeometryInside(_window, _window->geometry());
        return;
    }
    const QWidget* front = nullptr;
    for (const MyDocumentBase* document : MyDocumentController::shared().documents()) {
        if (document == this || !document->_window || !document->_window->isVisible())
            continue;
        front = document->_window;
        if (front == QApplication::activeWindow())
            break;
    }
    MyWindowPlacement::placeNewWindow(_window, front);
}

QMainWindow* MyDocumentBase::makeWindow()
{
    return new QMainWindow;
}

void MyDocumentBase::updateWindowTitle()
{
    if (!_window)
        return;
    _window->setWindowTitle(displayName() + QStringLiteral("[*]"));
    _window->setWindowModified(isDocumentEdited());
}

bool MyDocumentBase::eventFilter(QObject* watched, QEvent* event)
{
    // The window's close button comes to the window's handle first. While the widget's own close is under way (the
    // question up is that close's), Qt takes another close for done without a word to the widget and takes the
    // window off the screen: it is stopped here.
    if (watched->isWindowType()) {
        if (event->type() == QEvent::Close && refusesToClose()) {
            event->ignore();
            return true;
        }
        return false;
    }
    // The window being destroyed still passes events through here, when it is only a QWidget: it is told apart by
    // its live type first, so that the pointer is never cast to a QMainWindow it no longer is.
    if (!qobject_cast<QMainWindow*>(watched) || watched != _window)
        return false;
    if (event->type() == QEvent::Show) {
        if (QWindow* handle = _window->windowHandle())
            handle->installEventFilter(this);
    } else if (event->type() == QEvent::WindowActivate) {
        windowDidBecomeMain();
    } else if (event->type() == QEvent::Close && !_closing) {
        if (!_closeAgreed) {
            // The close button asks as File > Close does; an answer given later closes the window again.
            event->ignore();
            if (refusesToClose())
                return true;
            _answeringCloseEvent = true;
            askToClose({});
            _answeringCloseEvent = false;
            if (!_closeAgreed)
                return true;
            event->accept();
        }
        // The window closes as usual; the document goes with it once the event is over.
        _closing = true;
        windowWillClose();
        MyDocumentController::shared().removeDocument(this);
        deleteLater();
    }
    return false;
}

QRect MyDocumentBase::windowWillUseStandardFrame(const QRect& defaultFrame)
{
    return defaultFrame;
}

void MyDocumentBase::saveDocument(QObject*)
{
    save();
}

void MyDocumentBase::saveDocumentAs(QObject*)
{
    saveAs();
}

void MyDocumentBase::revertDocumentToSaved(QObject*)
{
    revert();
}

void MyDocumentBase::performClose(QObject*)
{
    tryClose();
}

// Zoom toggles between the frame the window would like (asked of the document) and the user's own frame.
void MyDocumentBase::performZoom(QObject*)
{
    if (!_window)
        return;
    QScreen* screen = _window->screen();
    const QRect available = screen ? screen->availableGeometry() : _window->geometry();
    const QRect standard = windowWillUseStandardFrame(available);
    if (_window->geometry() == standard && _userFrame.isValid()) {
        _window->setGeometry(_userFrame);
    } else {
        _userFrame = _window->geometry();
        _window->setGeometry(standard);
    }
}

void MyDocumentBase::runPageLayout(QObject*)
{
    // The sheets are laid out again for the new paper: an edit still open would go with its sheet.
    terminateEditing();
    QPageLayout printInfo = _printInfo;
    if (!MyPrompt::shared().runPageLayout(_window, printInfo))
        return;
    if (shouldChangePrintInfo(printInfo))
        setPrintInfo(printInfo);
}

bool MyDocumentBase::shouldChangePrintInfo(const QPageLayout&)
{
    return true;
}

void MyDocumentBase::printDocument(QObject*)
{
    // What is being typed belongs to the printed document, as to a saved one.
    terminateEditing();
    std::optional<MyError> error;
    MyPrintOperationBase* operation = printOperationWithSettings(error);
    if (!operation) {
        if (error)
            MyPrompt::shared().presentError(_window, *error);
        return;
    }
    operation->runOperationModalForWindow(_window);
}

MyPrintOperationBase* MyDocumentBase::printOperationWithSettings(std::optional<MyError>& error)
{
    error.reset();
    return nullptr;
}

void MyDocumentBase::enterEditInProgress()
{
    MyEditInProgress* edit = _window ? MyEditInProgress::find(_window) : nullptr;
    if (!edit || !edit->isOpen())
        return;
    edit->end(MyEditEnd::Command);
    _undoManager->closeStep();
}

void MyDocumentBase::undo(QObject*)
{
    enterEditInProgress();
    _undoManager->undo();
}

void MyDocumentBase::redo(QObject*)
{
    enterEditInProgress();
    _undoManager->redo();
}

bool MyDocumentBase::validateMenuItem(QAction* item)
{
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    if (command == "undo" || command == "redo") {
        const bool undo = command == "undo";
        const QString name = undo ? _undoManager->undoActionName() : _undoManager->redoActionName();
        const QString key = undo ? QStringLiteral("menu-item-title-undo") : QStringLiteral("menu-item-title-redo");
        item->setText(name.isEmpty() ? MyLocalizedString(key)
                                     : MyFormatWithObjects(MyLocalizedString(key + QStringLiteral("-action")), {name}));
        return undo ? _undoManager->canUndo() : _undoManager->canRedo();
    }
    if (command == "revertDocumentToSaved")
        return !_filePath.isEmpty() && isDocumentEdited();
    return true;
}
