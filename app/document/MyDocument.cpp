/*
 * Keeps a route document's content, window and undo history in step. Content is replaced by
 * installReadResult(), on opening and on reverting, and edited by runJob(), which swaps each job
 * for its inverse on the undo manager. The saved window state needs both a read result and a
 * window, so restoreWindowState() is tried after each of them arrives. To ask something of the
 * pane in use, the document sets a member, sends an action and reads the member back:
 * _standardFrame and _preferredResponder carry such answers. Saving and exporting first end the
 * edit in progress, so that the written data includes it.
 */
#include "MyDocument.h"

#include "DocumentLog.h"
#include "MyAppDel.h"
#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyDocumentFormat.h"
#include "MyEditInProgress.h"
#include "MyErrors.h"
#include "MyFileDialogFolders.h"
#include "MyFlightData.h"
#include "MyKMLWriter.h"
#include "MyLocalizedString.h"
#include "MyNumberFormat.h"
#include "MyOutlineViewControllerBase.h"
#include "MyOutlineViewSetup.h"
#include "MyPrecondition.h"
#include "MyPrompt.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "MyUserDefaults.h"
#include "MyWindowPlacement.h"
#include "MyWindowSetup.h"
#include "MyWorkspace.h"

#include <QAction>
#include <QFileInfo>
#include <QDir>
#include <QMainWindow>
#include <QScreen>

MyDocument::MyDocument(QObject* parent)
    : MyDocumentBase(parent)
    , _flightData(std::make_shared<MyFlightData>())
{
    // Needs _flightData already made, since it writes into its dictionary.
    setupPreferredFormLayout();
}

// The print operation goes first: its views may still look at the document. The edit in progress is dropped, so
// that nothing is entered into a document going away; then the window goes while the document is whole, as its
// views read it to the last (a cell editor still open asks its table for the cell's place).
MyDocument::~MyDocument()
{
    _printOperation.reset();
    if (MyEditInProgress* edit = MyEditInProgress::find(window()))
        edit->drop();
    // Called here and not left to the base class, whose destructor runs when the members declared
    // in this class are already gone.
    destroyWindow();
}

// Storing an operation destroys the one held before, so pointers obtained from printOperation() do
// not outlive this call.
void MyDocument::setPrintOperation(std::unique_ptr<MyPrintOperationBase> printOperation)
{
    _printOperation = std::move(printOperation);
}

// A null result with no error means that no pane has stored an operation.
MyPrintOperationBase* MyDocument::printOperationWithSettings(std::optional<MyError>& error)
{
    error.reset();
    return _printOperation.get();
}

bool MyDocument::shouldChangePrintInfo(const QPageLayout& newPrintInfo)
{
    emit documentDidChangePrintInfo(newPrintInfo);
    return true;
}

// Swaps the content silently: no signal is emitted and no undo is registered. A missing layout
// identifier in the new data is repaired at the next formLayout() call.
void MyDocument::setFlightData(std::shared_ptr<MyFlightData> flightData)
{
    _flightData = std::move(flightData);
}

// With no preferred layout the dictionary gets no identifier, and formLayout() stores the
// fallback's when it is first asked.
void MyDocument::setupPreferredFormLayout()
{
    if (const MyFormLayout* preferred = MyPreferredFormLayout())
        _flightData->dictionary().insert(MyFormLayoutIdTag, MyAppDel->identifierOfFormLayout(preferred));
}

// Looks up the stored identifier, then takes the application's fallback when there is none or it
// names no model. This getter can therefore write to the flight data, and does so outside
// runJob(): the repair is neither undoable nor announced.
const MyFormLayout* MyDocument::formLayout()
{
    if (!MyAppDel)
        return nullptr;
    const MyValueDictionary* dictionary = _flightData ? &_flightData->dictionary() : nullptr;
    // The default iterator only fills the gap when there is no dictionary; hasIdentifier is then
    // false, which keeps it from being compared or dereferenced.
    const auto stored = dictionary ? dictionary->constFind(MyFormLayoutIdTag) : MyValueDictionary::const_iterator();
    const bool hasIdentifier = dictionary && stored != dictionary->constEnd();
    const MyFormLayout* model = hasIdentifier ? MyAppDel->formLayoutForId(*stored) : nullptr;
    if (!model)
        model = MyAppDel->fallbackFormLayout();
    if (!model || !_flightData)
        return model;
    const QString identifier = MyAppDel->identifierOfFormLayout(model);
    // An identifier that is absent, or that led to the fallback, is written over here; one that
    // already matches the model leaves the dictionary untouched.
    if (!hasIdentifier || *stored != identifier) {
        MyLog(lcDocument, "%s fixing log layout in document", "-[MyDocument formLayout]");
        _flightData->dictionary().insert(MyFormLayoutIdTag, identifier);
    }
    return model;
}

// An undo entry calls this same method with the inverse job, and the inverse of that run is
// registered in turn, which is what makes redo work. Jobs must therefore change the document only
// through run() and return from it what takes the change back.
void MyDocument::runJob(const std::shared_ptr<MyEditJob>& job)
{
    MY_PRECONDITION(job != nullptr);
    MyUndoManager* undo = undoManager();
    // The edit is entered before the job is announced and run, so the job meets content that
    // already holds what was being typed. During undo and redo both steps are skipped: the history
    // is being replayed, not added to by the user.
    if (!undo->isUndoing() && !undo->isRedoing()) {
        enterEditInProgress();
        emit editJobWillRun(job);
    }
    std::shared_ptr<MyEditJob> inverse = job->run(*this);
    if (inverse) {
        // The inverse keeps the key and creator of the job, so the undo action carries the same
        // name as the edit it takes back.
        inverse->setActionKey(job->actionKey());
        inverse->setCreator(job->creator());
        // Secondary jobs run after the main one, and their inverses travel with its inverse. Undo
        // also runs the main inverse first, so main, A, B is not taken back as B, A, main: these
        // jobs must not depend on a strict reversal. A secondary job that gives no inverse is left
        // out of the undo.
        for (const std::shared_ptr<MyEditJob>& secondary : job->secondaryJobArray())
            if (std::shared_ptr<MyEditJob> secondaryInverse = secondary->run(*this))
                inverse->addSecondaryJob(std::move(secondaryInverse));
        // The closure shares ownership of the inverse, which lives as long as its undo entry, but
        // holds the document by plain pointer, so the entry must not be run after the document is
        // gone.
        undo->registerUndo([this, inverse] { runJob(inverse); });
        undo->setActionName(MyLocalizedString(inverse->actionKey()));
    } else {
        MyLog(lcDocument, "%s job gave no inverse: not undoable", "-[MyDocument runJob:]");
    }
    emit editJobDidRun(job);
    if (MyAppDel)
        MyAppDel->documentDidRunJob(this, job);
}

namespace {

// The window's frame and the available area of its screen, "x y width height" each, in screen pixels.
QString savedFrameOf(const QWidget* window)
{
    // Qt's geometry() leaves out the title bar and borders. A window at 100, 80 of 1000 by 700 on
    // a screen area of 1920 by 1055 starting at 0, 25 gives "100 80 1000 700 0 25 1920 1055";
    // without a screen the last four are 0.
    const QRect frame = window->geometry();
    const QRect screen = window->screen() ? window->screen()->availableGeometry() : QRect();
    return MyCFormatQ("%d %d %d %d %d %d %d %d", frame.x(), frame.y(), frame.width(), frame.height(), screen.x(),
                      screen.y(), screen.width(), screen.height());
}

// A frame from another machine or screen layout is brought inside a screen: shrunk when it is larger than the
// screen's available area, moved back in when it runs past an edge or lies off every screen.
void setFrameFromString(QWidget* window, const QString& savedFrame)
{
    // Only the first four fields are read; the screen's numbers are ignored. Fewer than four, as
    // in the empty text saved without a window, or one that is no integer, leaves the window where
    // it is.
    const QStringList fields = savedFrame.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int32_t values[4] = {};
    for (int i = 0; i < 4; ++i)
        if (fields.size() < 4 || !MyParseInt32(fields[i].toStdString(), values[i]))
            return;
    const QRect frame(values[0], values[1], values[2], values[3]);
    // A frame under 100 pixels either way is ignored: "0 0 99 700" changes nothing.
    if (frame.width() < 100 || frame.height() < 100)
        return;
    MyWindowPlacement::setGeometryInside(window, frame);
}

} // namespace

QByteArray MyDocument::dataOfType(const QString& typeName, std::optional<MyError>& error)
{
    error.reset();
    if (!_flightData) {
        error = MyErrorCorruptedDocument(displayName());
        return {};
    }
    // A document without a window or source list can still be written: the frame is then empty and
    // the outline null, and restoreWindowState() passes over both.
    const QString savedFrame = window() ? savedFrameOf(window()) : QString();
    const std::shared_ptr<MyOutlineViewSetup> outline =
        _outletOutlineViewController ? _outletOutlineViewController->currentSetup() : nullptr;
    return MyDocumentFormat::dataOfType(typeName, *_flightData, MyWindowSetup(savedFrame, outline));
}

// Nothing of the previous content survives a failed read: a document being opened is then dropped.
bool MyDocument::readFromData(const QByteArray& data, const QString& typeName, std::optional<MyError>& error)
{
    _flightData.reset();
    _windowSetup.reset();
    MyDocumentReadResult result = MyDocumentFormat::readFromData(data, typeName, displayName());
    error = std::move(result.error);
    // Runs after a failed read too, so listeners of documentDidLoadFlightData() must cope with
    // null flight data.
    installReadResult(std::move(result.flightData), std::move(result.windowSetup));
    return _flightData != nullptr;
}

// Reverting reads the file aside first: when it cannot be read, the open content stays as it was.
bool MyDocument::revertFromData(const QByteArray& data, const QString& typeName, std::optional<MyError>& error)
{
    MyDocumentReadResult result = MyDocumentFormat::readFromData(data, typeName, displayName());
    if (!result.flightData) {
        // The error is set on failure only; a successful revert leaves the caller's value alone.
        error = std::move(result.error);
        return false;
    }
    installReadResult(std::move(result.flightData), std::move(result.windowSetup));
    return true;
}

void MyDocument::installReadResult(std::shared_ptr<MyFlightData> flightData, std::shared_ptr<MyWindowSetup> windowSetup)
{
    _flightData = std::move(flightData);
    _windowSetup = std::move(windowSetup);
    // Announced before the window state is restored, so directly connected listeners have taken up
    // the new data when the outline setup is applied.
    emit documentDidLoadFlightData();
    restoreWindowState();
}

void MyDocument::restoreWindowState()
{
    // When a file is read before its window exists, this returns early and the call from
    // windowControllerDidLoadNib() does the work. On a revert the window is already there, and the
    // state is applied at once.
    if (!_windowSetup || !window())
        return;
    setFrameFromString(window(), _windowSetup->savedFrame());
    if (_windowSetup->outlineViewSetup() && _outletOutlineViewController)
        _windowSetup->outlineViewSetup()->applyTo(*_outletOutlineViewController);
}

void MyDocument::save(Completion done)
{
    terminateEditing();
    MyDocumentBase::save(announcingSaveRequest(std::move(done)));
}

void MyDocument::saveAs(Completion done)
{
    terminateEditing();
    MyDocumentBase::saveAs(announcingSaveRequest(std::move(done)));
}

MyDocumentBase::Completion MyDocument::announcingSaveRequest(Completion done)
{
    // The save may finish after the document is destroyed: the announcement is then skipped, but
    // the caller's completion still runs.
    return [self = QPointer<MyDocument>(this), done](bool saved) {
        if (self)
            self->announceSaveRequest();
        if (done)
            done(saved);
    };
}

// The announcement and the count follow the request, whether or not the file was written.
void MyDocument::announceSaveRequest()
{
    emit documentDidSaveFlightData();
    MySetSaveCount(MySaveCount() + 1);
}

// The window's edit in progress is entered, whatever holds the keyboard (the menu bar, another window); then the
// pane in use names what must take the keyboard focus.
void MyDocument::terminateEditing()
{
    QMainWindow* documentWindow = window();
    if (!documentWindow)
        return;
    enterEditInProgress();
    // Cleared first, so that a responder named for an earlier save is not taken again when no pane
    // answers; the focus then goes to the window itself.
    _preferredResponder = nullptr;
    MyCommandRouter::sendAction("actionUpdatePreferredResponder", this, documentWindow);
    auto* target = qobject_cast<QWidget*>(_preferredResponder.data());
    if (!target || target->window() != documentWindow)
        target = documentWindow;
    target->setFocus(Qt::OtherFocusReason);
    // If another widget of the window still holds the focus, it is made to give it up.
    QWidget* focus = documentWindow->focusWidget();
    if (focus && focus != target)
        focus->clearFocus();
}

QMainWindow* MyDocument::makeWindow()
{
    auto* documentWindow = new QMainWindow;
    documentWindow->setObjectName(QStringLiteral("MyDocument"));
    // Closing must not delete the window, because the document destroys it itself through
    // destroyWindow().
    documentWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    documentWindow->setUnifiedTitleAndToolBarOnMac(true);
    _toolbar = new MyToolbar(documentWindow);
    documentWindow->addToolBar(_toolbar);
    documentWindow->setCentralWidget(new QWidget(documentWindow));
    documentWindow->resize(1000, 700);
    return documentWindow;
}

void MyDocument::windowControllerDidLoadNib()
{
    if (MyAppDel)
        MyAppDel->loadDocumentWindow(this, window());
    emit documentDidLoadNib();
    // Comes last, as the outline setup is applied only if the source list's controller has been
    // set by then.
    restoreWindowState();
}

void MyDocument::windowDidBecomeMain()
{
    if (MyAppDel)
        MyAppDel->documentDidBecomeMain(this);
}

void MyDocument::windowWillClose()
{
    if (MyAppDel)
        MyAppDel->documentWillResignMain(this);
}

QRect MyDocument::windowWillUseStandardFrame(const QRect& defaultFrame)
{
    // Seeded with the proposed frame, so the answering pane can start from it and change only what
    // it needs.
    _standardFrame = defaultFrame;
    if (MyCommandRouter::sendAction("actionUpdateStandardFrame", this, window()))
        return _standardFrame;
    MyLog(lcDocument, "%s failed to send actionUpdateStandardFrame",
          "-[MyDocument windowWillUseStandardFrame:defaultFrame:]");
    return defaultFrame;
}

namespace {

const QString googleEarth = QStringLiteral("Google Earth");

} // namespace

void MyDocument::actionShowExportToKMLPanel(QObject*)
{
    // What is being typed belongs to the exported routes, as to a saved document.
    terminateEditing();
    if (!_flightData || _flightData->routeArray().empty())
        return;
    // Exports go where the last one went; the first one of a saved document goes beside it.
    const QFileInfo source(filePath().isEmpty() ? displayName() : filePath());
    // Only the last extension is replaced: "trip.v2.abc" suggests "trip.v2.kml".
    const QString name = source.completeBaseName() + QStringLiteral(".kml");
    QString folder = MyFileDialogFolders::rememberedFolder(MyFileDialogKindKMLExport);
    if (folder.isEmpty() && !filePath().isEmpty())
        folder = source.absolutePath();
    const QString suggested = folder.isEmpty() ? name : QDir(folder).filePath(name);
    // The check box depends on the application being found on this machine, and the user's choice
    // comes back in its checked field.
    MySavePanelCheckBox openWith {MyLocalizedString(QStringLiteral("check-box-open-with-google-earth")),
                                  !MyWorkspace::shared().fullPathForApplication(googleEarth).isEmpty(), false};
    const QString title = MyLocalizedString(QStringLiteral("save-panel-title-export-to-KML"));
    const QString chosen = MyPrompt::shared().chooseFileToSave(window(), suggested, QStringLiteral("KML (*.kml)"),
                                                               QStringLiteral("kml"), MyFileDialogKindKMLExport,
                                                               &openWith, title);
    if (chosen.isEmpty())
        return;
    // "trip" becomes "trip.kml" and "trip.txt" becomes "trip.txt.kml", while "trip.KML" is kept as
    // it is.
    QString path = chosen;
    if (QFileInfo(path).suffix().compare(QLatin1String("kml"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".kml");
    // The dialog asked about the name it returned; a file that only the added extension names is asked about here.
    if (path != chosen && QFileInfo::exists(path)) {
        // The answer may come after this method has returned, so the path and the check box state
        // are copied into the closure and the document is held weakly. A refusal writes nothing.
        MyPrompt::shared().askReplace(window(), QFileInfo(path).fileName(),
                                      [self = QPointer<MyDocument>(this), path, open = openWith.checked](bool replace) {
                                          if (self && replace)
                                              self->exportToKmlPanelDidEnd(path, open);
                                      });
        return;
    }
    exportToKmlPanelDidEnd(path, openWith.checked);
}

void MyDocument::exportToKmlPanelDidEnd(const QString& path, bool openWithGoogleEarth)
{
    std::optional<MyError> error;
    // The writer can fail without giving an error; a general export error naming the file is shown
    // then.
    if (!MyKMLWriter(_flightData, displayName()).writeToPath(path, error)) {
        MyBeep();
        MyPrompt::shared().presentError(window(), error ? *error : MyErrorExportToKMLFailed(QFileInfo(path).fileName()));
        return;
    }
    // The export itself has succeeded by now, so a failure to open the file is only a beep and a
    // log entry.
    if (openWithGoogleEarth && !MyWorkspace::shared().openFile(path, googleEarth)) {
        MyBeep();
        MyLog(lcDocument, "%s failed to open %s with %s",
              "-[MyDocument actionExportToKmlPanelDidEnd:returnCode:contextInfo:]", MyUtf8(path), MyUtf8(googleEarth));
    }
}

void MyDocument::actionToggleToolbarShown(QObject*)
{
    if (_toolbar)
        _toolbar->setVisible(!_toolbar->isVisible());
}

bool MyDocument::validateMenuItem(QAction* item)
{
    const QByteArray command = MyCommandRouter::commandOfItem(item);
    // The same condition makes the command return early, so the item is enabled just when there is
    // a route to export.
    if (command == "actionShowExportToKMLPanel")
        return _flightData && !_flightData->routeArray().empty();
    if (command == "actionToggleToolbarShown") {
        const bool shown = _toolbar && _toolbar->isVisible();
        // The title names what the command would do next, so it is set anew at each validation.
        item->setText(MyLocalizedString(shown ? QStringLiteral("menu-item-title-hide-toolbar")
                                              : QStringLiteral("menu-item-title-show-toolbar")));
        return true;
    }
    return MyDocumentBase::validateMenuItem(item);
}
