/*
 * Takes a route document through its life: the model it starts with, edit jobs with undo and redo,
 * saving, reopening, import, failed reads, window placement, focus and menu items. The tests lean
 * on what the fixture shares: prompt holds queued answers for the dialogs, delegate records what
 * the document reports, and folder holds the files. An answer has to be queued before the call
 * that will ask for it. Undo steps, window moves and activation finish on a later turn of the
 * event loop, so several tests run or wait for events before they check anything.
 */
#include "DocumentRequests.h"
#include "DocumentTestFixture.h"
#include "MyWindowSetup.h"

#include <QGuiApplication>

using namespace documenttest;

// The model is chosen while the document is being constructed, so the preference has to be set
// before the constructor runs.
TEST_F(MyDocumentTest, NewDocumentTakesThePreferredModel)
{
    MySetPreferredFormLayout(modelVKSv1);
    MyDocument document;
    EXPECT_EQ(document.flightData()->dictionary().value(MyFormLayoutIdTag), QStringLiteral("llid.vksv1"));
    // Without the application delegate there are no models to choose from: the new document gets
    // no model id at all, and formLayout answers null instead of attempting a repair.
    MyAppDel = nullptr;
    MyDocument withoutModels;
    EXPECT_FALSE(withoutModels.flightData()->dictionary().contains(MyFormLayoutIdTag));
    EXPECT_EQ(withoutModels.formLayout(), nullptr);
}

// The getter itself does the repair. It finds no model for the stored id, writes the id of a
// usable one into the dictionary and logs that once. The second call finds a valid id, hence a
// single message for two calls.
TEST_F(MyDocumentTest, UnknownModelIsRepairedOnceWithoutAJob)
{
    MyDocument document;
    document.flightData()->dictionary().insert(MyFormLayoutIdTag, QStringLiteral("llid.gone"));
    QSignalSpy changed(&document, &MyDocument::documentDidChangeFormLayout);
    MyLogCapture capture;
    EXPECT_EQ(document.formLayout(), modelVKSv1);
    EXPECT_EQ(document.formLayout(), modelVKSv1);
    EXPECT_EQ(capture.messages(), QStringList({"-[MyDocument formLayout] fixing log layout in document"}));
    EXPECT_EQ(document.flightData()->dictionary().value(MyFormLayoutIdTag), QStringLiteral("llid.vksv1"));
    // The repair goes around the job machinery, so merely looking at a document neither notifies
    // the views nor marks it as edited.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(document.isDocumentEdited());

    // A different id that does belong to a model is respected, not replaced by the preferred one.
    document.flightData()->dictionary().insert(MyFormLayoutIdTag, QStringLiteral("llid.klv"));
    EXPECT_EQ(document.formLayout(), modelKLV);
}

// Follows one job through run, undo and redo, checking at each stage the signals, the delegate,
// the edited mark and the menu titles.
TEST_F(MyDocumentTest, JobsUndoAndRedoAreAnnouncedAndLabelled)
{
    MyDocument document;
    QObject creator;
    QSignalSpy willRun(&document, &MyDocument::editJobWillRun);
    QSignalSpy didRun(&document, &MyDocument::editJobDidRun);
    const auto route = makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"));
    const auto job = insertJob(route, &creator);

    document.runJob(job);
    EXPECT_EQ(document.flightData()->routeArray(), MyRouteArray({route}));
    EXPECT_EQ(willRun.count(), 1);
    ASSERT_EQ(didRun.count(), 1);
    // Signal and delegate receive the very job that was run, so a receiver can compare pointers to
    // recognise it.
    EXPECT_EQ(didRun[0][0].value<std::shared_ptr<MyEditJob>>(), job);
    ASSERT_EQ(delegate.jobs.size(), 1u);
    EXPECT_EQ(delegate.jobs[0], job);
    EXPECT_TRUE(document.isDocumentEdited());

    // Validation does two things: it returns whether the item is enabled and writes the title,
    // which is built from the action name of the job to be undone or redone.
    QAction undoItem, redoItem;
    MyCommandRouter::bindAction(&undoItem, "undo");
    MyCommandRouter::bindAction(&redoItem, "redo");
    EXPECT_TRUE(document.validateMenuItem(&undoItem));
    EXPECT_EQ(undoItem.text(), MyFormatWithObjects(MyLocalizedString(QStringLiteral("menu-item-title-undo-action")),
                                                   {MyLocalizedString(QStringLiteral("action-name-create-route"))}));
    EXPECT_FALSE(document.validateMenuItem(&redoItem));

    document.undoManager()->undo();
    EXPECT_TRUE(document.flightData()->routeArray().empty());
    EXPECT_EQ(willRun.count(), 1) << "undo announces the run, not the will-run";
    ASSERT_EQ(didRun.count(), 2);
    // Undo runs another job object, the inverse of the first. It carries over the action key,
    // which keeps the menu title the same for redo, and the creator, so that whoever started the
    // edit can still be recognised.
    const auto undone = didRun[1][0].value<std::shared_ptr<MyEditJob>>();
    EXPECT_NE(undone, job);
    EXPECT_EQ(undone->actionKey(), job->actionKey());
    EXPECT_EQ(undone->creator(), &creator);
    // The only edit has been taken back, so the document counts as unedited again.
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_TRUE(document.validateMenuItem(&redoItem));
    EXPECT_EQ(redoItem.text(), MyFormatWithObjects(MyLocalizedString(QStringLiteral("menu-item-title-redo-action")),
                                                   {MyLocalizedString(QStringLiteral("action-name-create-route"))}));

    // Redo is announced like undo: the did-run count goes from 2 to 3 and the delegate gets a
    // third job, while will-run stays at 1.
    document.undoManager()->redo();
    EXPECT_EQ(document.flightData()->routeArray(), MyRouteArray({route}));
    EXPECT_EQ(willRun.count(), 1);
    EXPECT_EQ(didRun.count(), 3);
    EXPECT_EQ(delegate.jobs.size(), 3u);
}

// Jobs run in the same turn of the event loop are grouped, so one undo takes back both moves.
TEST_F(MyDocumentTest, JobsOfOneEventAreOneUndoStep)
{
    MyDocument document;
    const auto route = makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"));
    document.runJob(insertJob(route));
    // Ends the turn, which closes the step holding the insertion. Without it the two moves would
    // fall into the same step and the undo below would remove the route as well.
    QCoreApplication::processEvents();
    auto first = std::make_shared<MyMoveWayPointJob>();
    first->setWayPoint(route->wayPointArray()[0]);
    first->setNewLatitude(0.5);
    first->setNewLongitude(0.1);
    auto second = std::make_shared<MyMoveWayPointJob>();
    second->setWayPoint(route->wayPointArray()[1]);
    second->setNewLatitude(0.6);
    second->setNewLongitude(0.2);
    document.runJob(first);
    document.runJob(second);
    QCoreApplication::processEvents();
    // Three jobs, two steps: the insertion, then the two moves together.
    EXPECT_EQ(document.undoManager()->stack()->count(), 2);
    document.undoManager()->undo();
    // Latitudes are in radians: 45.218 degrees × π / 180 gives 0.78920 for LFLG, and π / 4 is 45
    // degrees for LFLS. Both points are back, although each was moved by its own job.
    EXPECT_DOUBLE_EQ(route->wayPointArray()[0]->latitude(), 0.7892039507941582);
    EXPECT_DOUBLE_EQ(route->wayPointArray()[1]->latitude(), 0.7853981633974483);
    EXPECT_EQ(document.flightData()->routeArray().size(), 1u);
}

// Round trip through a real file: routes, colour, window frame and selected pane must all survive
// closing and reopening.
TEST_F(MyDocumentTest, SavedDocumentReopensWithTheSameRoutes)
{
    MyDocument* document = untitled();
    const auto route = makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"));
    route->setColorIndex(2);
    document->runJob(insertJob(route));
    // The frame is derived from the available area so that it fits any screen; one that did not
    // fit would be moved or shrunk on reopening and the comparison below would fail.
    const QRect screen = document->window()->screen()->availableGeometry();
    const QRect frame(screen.x() + 20, screen.y() + 30, screen.width() / 2, screen.height() / 2);
    document->window()->setGeometry(frame);
    QSignalSpy saved(document, &MyDocument::documentDidSaveFlightData);

    const QString path = folder.filePath(QStringLiteral("Alpes.ventrel"));
    prompt.filesToSave.push_back(path);
    ASSERT_TRUE(test::save(document));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(MySaveCount(), 1);
    EXPECT_FALSE(document->isDocumentEdited());
    // Saves again with nothing edited and no path queued: the document has its file by now, and
    // the request is still carried out, announced and counted.
    test::save(document);
    EXPECT_EQ(saved.count(), 2);
    EXPECT_EQ(MySaveCount(), 2) << "one per save request";
    ASSERT_TRUE(test::tryClose(document));
    // Delivers pending deleteLater requests now, so that the closed document is gone before its
    // file is opened again. The old document pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    MyDocument* reopened = open(path);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->flightData()->routeArray().size(), 1u);
    const MyRoute& copy = *reopened->flightData()->routeArray()[0];
    // A different object shows that the route came from the file and not from memory.
    EXPECT_NE(&copy, route.get());
    ASSERT_EQ(copy.wayPointArray().size(), 2u);
    EXPECT_EQ(copy.wayPointArray()[0]->name(), QStringLiteral("LFLG"));
    EXPECT_EQ(copy.wayPointArray()[1]->name(), QStringLiteral("LFLS"));
    EXPECT_DOUBLE_EQ(copy.wayPointArray()[0]->latitude(), 0.7892039507941582);
    EXPECT_EQ(copy.colorIndex(), 2u);
    // The window comes back where it was, showing the same pane.
    ASSERT_TRUE(reopened->windowSetup() != nullptr);
    EXPECT_EQ(reopened->window()->geometry(), frame);
    EXPECT_EQ(delegate.sourceLists.back()->calls, QStringList({"select data", "route 0"}));
}

namespace {

// The window's frame, title bar and borders included, lies inside the available area of the screen.
::testing::AssertionResult liesInsideTheScreen(const QWidget* window)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // QRect::contains also accepts a frame that touches the edges or fills the area exactly.
    if (area.contains(frame))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " outside " << area.width() << "x" << area.height();
}

} // namespace

// New document windows open inside the screen's available area, each one a step from the one before, so that
// none hides another.
TEST_F(MyDocumentTest, NewWindowsOpenInsideTheScreenEachAStepFromTheOneBefore)
{
    // The three windows stay open together, since the place of a new one depends on those before
    // it. All pairs are compared, because a third window that stepped back onto the first would
    // pass a check of neighbours alone.
    QList<QPoint> corners;
    for (int i = 0; i < 3; ++i) {
        MyDocument* document = untitled();
        ASSERT_TRUE(document);
        QCoreApplication::processEvents(); // the turn on which a window framed wider than expected moves in
        EXPECT_TRUE(liesInsideTheScreen(document->window())) << i;
        corners << document->window()->frameGeometry().topLeft();
    }
    EXPECT_NE(corners[1], corners[0]);
    EXPECT_NE(corners[2], corners[1]);
    EXPECT_NE(corners[2], corners[0]);
}

// A frame saved on another screen opens inside this one: shrunk when it is larger than the screen, moved back when
// it runs past an edge or lies off every screen.
TEST_F(MyDocumentTest, ASavedFrameFromAnotherScreenOpensInsideThisOne)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Each string gives the window's x, y, width and height, then the same four for the screen it
    // was saved on. In the second, the window spans x from -3000 to -2301, wholly left of a screen
    // starting at 0. In the third, on an area 1920 wide starting at 0, right() is 1919, so x is
    // 1819 and a 600 wide window would run to 2418.
    const QString frames[] = {
        QStringLiteral("0 0 2400 1500 0 0 2560 1600"),   // a larger screen
        QStringLiteral("-3000 -200 700 500 -3200 -400 1920 1200"), // a screen on the left that is gone
        QStringLiteral("%1 %2 600 450 0 0 1920 1200").arg(area.right() - 100).arg(area.bottom() - 100), // past the corner
    };
    MyFlightData flightData;
    makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))->addToFlightData(flightData);
    for (const QString& savedFrame : frames) {
        const QString path = folder.filePath(QStringLiteral("Elsewhere.ventrel"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MyDocumentFormat::dataOfType(MyDocumentFormat::VentrelDocumentType, flightData,
                                                MyWindowSetup(savedFrame, nullptr)));
        // QFile buffers what is written, and the file object is still in scope, so it has to be
        // closed before the document reads the path.
        file.close();
        MyDocument* document = open(path);
        ASSERT_TRUE(document);
        QCoreApplication::processEvents();
        EXPECT_TRUE(liesInsideTheScreen(document->window())) << savedFrame.toStdString();
        // The next round writes to the same path, so the document of this round must be closed
        // first.
        test::closeAllDocumentsWithoutAsking();
    }
}

// Both foreign formats go through the same steps: open, keep the foreign type until the first
// save, then become a route document in a new file while the source stays byte for byte as it was.
TEST_F(MyDocumentTest, ImportedDocumentIsSavedAsANewRouteDocument)
{
    MyFlightData legacyFlightData;
    makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLB"))->addToFlightData(legacyFlightData);
    const struct {
        QString name;
        QString type;
        QByteArray bytes;
    } imports[] = {
        {QStringLiteral("old.lumarc"), MyDocumentFormat::LumarcDocumentType,
         MyKeyedArchiver::archivedData(&legacyFlightData, MyFlightDataArchiveClasses())},
        {QStringLiteral("trip.gpx"), MyDocumentFormat::GPXDocumentType,
         "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><rte>"
         "<rtept lat=\"45.218\" lon=\"5.849\"><name>LFLG</name></rtept>"
         "<rtept lat=\"45.638\" lon=\"5.880\"><name>LFLB</name></rtept></rte></gpx>\n"},
    };
    for (const auto& import : imports) {
        const QString source = folder.filePath(import.name);
        {
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(import.bytes);
        }
        std::optional<MyError> error;
        auto* document =
            static_cast<MyDocument*>(MyDocumentController::shared().openDocumentWithContentsOfPath(source, error));
        ASSERT_TRUE(document) << (error ? error->localizedRecoverySuggestion.toStdString() : std::string("no error"));
        ASSERT_EQ(document->flightData()->routeArray().size(), 1u);
        EXPECT_EQ(document->fileType(), import.type);

        // Even the source's own name given back to the save dialog makes a new file.
        prompt.filesToSave.push_back(source);
        ASSERT_TRUE(test::save(document));
        // The suggestion swaps the extension: "old.lumarc" is offered as "old.ventrel" in the same
        // folder.
        EXPECT_EQ(prompt.suggestedSavePaths.last(),
                  folder.filePath(QFileInfo(import.name).completeBaseName() + QStringLiteral(".ventrel")));
        EXPECT_EQ(fileBytes(source), import.bytes) << import.name.toStdString();
        EXPECT_EQ(document->fileType(), MyDocumentFormat::VentrelDocumentType);
        // The extension is appended to a name that lacks it, not substituted: "old.lumarc" becomes
        // "old.lumarc.ventrel", which is what keeps the source from being overwritten.
        EXPECT_EQ(document->filePath(), source + QStringLiteral(".ventrel"));
        // These eight bytes open a binary property list.
        EXPECT_TRUE(fileBytes(document->filePath()).startsWith("bplist00"));
    }
}

// The document is saved empty, edited, and its file then overwritten with something unreadable, so
// the revert is confirmed but its read fails.
TEST_F(MyDocumentTest, FailedRevertKeepsTheOpenRoutes)
{
    MyDocument* document = untitled();
    const QString path = folder.filePath(QStringLiteral("r.ventrel"));
    prompt.filesToSave.push_back(path);
    ASSERT_TRUE(test::save(document));
    const auto route = makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"));
    document->runJob(insertJob(route));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a route document");
    }
    QSignalSpy loaded(document, &MyDocument::documentDidLoadFlightData);
    prompt.revertAnswers = {true};
    EXPECT_FALSE(test::revert(document));
    ASSERT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_EQ(prompt.presentedErrors[0].code, 0);
    // The read has to succeed before anything is replaced: the unsaved route and the edited mark
    // stay, and no load is announced.
    EXPECT_EQ(document->flightData()->routeArray(), MyRouteArray({route}));
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(loaded.count(), 0);
}

// Unlike a failed revert, a failed read into a new document does announce a load and leaves the
// flight data null, so a listener to that signal has to cope with null.
TEST_F(MyDocumentTest, FailedOpenIsAnnouncedAndLeavesNoDocument)
{
    MyDocument document;
    QSignalSpy loaded(&document, &MyDocument::documentDidLoadFlightData);
    std::optional<MyError> error;
    EXPECT_FALSE(document.readFromData("garbage", MyDocumentFormat::VentrelDocumentType, error));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(document.flightData(), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, QStringLiteral("com.vks.ventrel.ErrorDomain"));
}

// Activation goes through the window system and arrives later, so each activateWindow is followed
// by a wait before the delegate is checked.
TEST_F(MyDocumentTest, MainDocumentFollowsTheActiveWindow)
{
    MyDocument* first = untitled();
    MyDocument* second = untitled();
    first->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first->window()));
    EXPECT_EQ(delegate.main, first);
    second->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second->window()));
    EXPECT_EQ(delegate.main, second);

    // Closing a window in the background leaves the main document; closing the main one clears it.
    const QString firstName = first->displayName();
    ASSERT_TRUE(test::tryClose(first));
    EXPECT_EQ(delegate.main, second);
    EXPECT_TRUE(delegate.events.contains(QStringLiteral("resign ") + firstName));
    ASSERT_TRUE(test::tryClose(second));
    EXPECT_EQ(delegate.main, nullptr);
}

namespace {

// The pane in use, as the document's questions reach it.
class Pane : public QObject {
    Q_OBJECT
public:
    // Not owned, and has to be set before a command reaches the pane, because the handlers use it
    // without a check.
    MyDocument* document = nullptr;
    QWidget* focusTarget = nullptr;
    QStringList calls;
    // Commands are found by method name through Qt's meta-object system, so the handlers must stay
    // invokable and keep these exact names.
    Q_INVOKABLE void actionUpdateStandardFrame(QObject*)
    {
        // Moves only the right edge: a standard frame 1000 wide becomes 800 wide, with the same
        // corner and height.
        document->setStandardFrame(document->standardFrame().adjusted(0, 0, -200, 0));
    }
    Q_INVOKABLE void actionUpdatePreferredResponder(QObject*) { document->setPreferredResponder(focusTarget); }
    Q_INVOKABLE void actionLatitudeChanged(QObject* sender)
    {
        // The cast relies on the sender being a line edit, as the toolbar's latitude field is.
        calls << QStringLiteral("latitude ") + static_cast<QLineEdit*>(sender)->text();
    }
};

} // namespace

// Zooming sends a command for the pane to adjust the standard frame, then takes that frame; with
// nobody to answer, the failure is logged.
TEST_F(MyDocumentTest, ZoomAsksThePaneForTheFrame)
{
    MyDocument* document = untitled();
    MyLogCapture capture;
    document->performZoom(nullptr);
    EXPECT_EQ(capture.count(QStringLiteral("failed to send actionUpdateStandardFrame")), 1);

    Pane pane;
    pane.document = document;
    // Places the pane in the responder chain at the central widget. The focus set next makes the
    // command start there and so reach the pane.
    MyCommandRouter::insertResponder(&pane, document->window()->centralWidget());
    document->window()->centralWidget()->setFocus();
    const QRect before = document->window()->geometry();
    document->performZoom(nullptr);
    const QRect zoomed = document->window()->geometry();
    EXPECT_EQ(document->standardFrame(), zoomed);
    EXPECT_NE(zoomed, before);
    document->performZoom(nullptr);
    EXPECT_EQ(document->window()->geometry(), before) << "zoom again returns to the user's frame";
}

// A half-typed value must be in the document before it is written, so saving first moves the focus
// away, which makes the line edit report its text.
TEST_F(MyDocumentTest, SaveEndsTheEditInProgressFirst)
{
    MyDocument* document = untitled();
    Pane pane;
    pane.document = document;
    QWidget* paneView = document->window()->centralWidget();
    auto* mapView = new QLineEdit(paneView);
    auto* cellEditor = new QLineEdit(paneView);
    cellEditor->move(0, 40);
    // A child created after its parent became visible stays hidden until shown, and a hidden
    // widget cannot take the focus.
    mapView->show();
    cellEditor->show();
    // editingFinished is emitted when the field loses the focus, so the entry in calls shows that
    // the save ended the edit.
    QObject::connect(cellEditor, &QLineEdit::editingFinished, &pane,
                     [&pane, cellEditor] { pane.calls << QStringLiteral("cell ") + cellEditor->text(); });
    pane.focusTarget = mapView;
    MyCommandRouter::insertResponder(&pane, paneView);
    document->toolbar()->setupTextFieldToolbarItems(&pane);
    document->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->window()));
    prompt.filesToSave.push_back(folder.filePath(QStringLiteral("edit.ventrel")));

    // An edit in the pane: the pane names the view that takes the focus, which ends the edit.
    cellEditor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([cellEditor] { return cellEditor->hasFocus(); }));
    QTest::keyClicks(cellEditor, QStringLiteral("120"));
    ASSERT_TRUE(test::save(document));
    EXPECT_EQ(pane.calls, QStringList({"cell 120"}));
    EXPECT_TRUE(mapView->hasFocus());

    // An edit in a toolbar field, outside every pane: the window takes the focus.
    QLineEdit* latitude = document->toolbar()->latitudeTextField();
    latitude->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([latitude] { return latitude->hasFocus(); }));
    QTest::keyClicks(latitude, QStringLiteral("N 45 13 05"));
    ASSERT_TRUE(test::save(document));
    // The cell is not reported a second time: it lost the focus in the first save, and only the
    // toolbar field was being edited now.
    EXPECT_EQ(pane.calls, QStringList({"cell 120", "latitude N 45 13 05"}));
    EXPECT_FALSE(latitude->hasFocus());
}

// Titles and enabled states are worked out on validation, so the toolbar item has to be validated
// again after the toggle before its text changes from hide to show.
TEST_F(MyDocumentTest, MenuItemsOfTheDocument)
{
    MyDocument* document = untitled();
    QAction toolbarItem, exportItem;
    MyCommandRouter::bindAction(&toolbarItem, "actionToggleToolbarShown");
    MyCommandRouter::bindAction(&exportItem, "actionShowExportToKMLPanel");
    EXPECT_TRUE(document->validateMenuItem(&toolbarItem));
    EXPECT_EQ(toolbarItem.text(), MyLocalizedString(QStringLiteral("menu-item-title-hide-toolbar")));
    document->actionToggleToolbarShown(nullptr);
    document->validateMenuItem(&toolbarItem);
    EXPECT_EQ(toolbarItem.text(), MyLocalizedString(QStringLiteral("menu-item-title-show-toolbar")));

    EXPECT_FALSE(document->validateMenuItem(&exportItem)) << "no route, nothing to export";
    document->runJob(insertJob(makeRoute(QStringLiteral("LFLG"), QStringLiteral("LFLS"))));
    EXPECT_TRUE(document->validateMenuItem(&exportItem));
}

#include "MyDocumentTests.moc"
