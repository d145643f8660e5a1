// The atlas window, headless: its status line, the first download and its sheets, the probe's failure, the
// filters with the main document's routes, navigation through items and pages, printing, the web links.
#include "AtlasWindowControllerFixture.h"

#include <QGuiApplication>
#include <QScreen>

using namespace printtest;
using namespace windowtest;

// Opens the window on fakes and checks what it shows after clicks, toolbar triggers and direct
// calls to the controller's actions. Transfers wait in _transport until a test makes them succeed
// or fail, alerts and folder panels wait in _sheets for an answer, and _workspace records the
// addresses opened. Settings and stored files are mostly put in place before open(), which reads
// them; a later folder change makes the window audit again. Work that ends in the background is
// awaited with waitUntil, while results checked straight after a call have to be there when it
// returns.
TEST_F(MyAtlasWindowControllerTest, firstUseProposesAtlasVacInDocumentsAndDownloadsEverythingLFLGFirst)
{
    open();
    EXPECT_EQ(ui().statusLabel->text(), text("atlas-state-label-empty"));
    EXPECT_TRUE(shown(ui().downloadButton));
    EXPECT_TRUE(shown(ui().cautionImageView));
    EXPECT_EQ(ui().window->windowTitle(), text("atlas-window-title1"));

    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    ASSERT_EQ(_sheets.alerts.size(), 1);
    EXPECT_EQ(_sheets.alerts[0].messageText, text("atlas-alert-first-download-message"));
    EXPECT_TRUE(_sheets.alerts[0].informativeText.contains(QStringLiteral("Atlas VAC")));
    EXPECT_EQ(_sheets.alerts[0].buttonTitles.size(), 3);
    _sheets.answerAlert(1000);

    const QString proposed = QDir(_documents.path()).filePath(QStringLiteral("Atlas VAC"));
    EXPECT_TRUE(QFileInfo(proposed).isDir());
    EXPECT_EQ(MyAtlasFolder(QString()), proposed);
    ASSERT_NE(_controller->atlasDownloader(), nullptr);
    EXPECT_EQ(_controller->atlasDownloader()->atlasStructureItemCount(), _structure->itemArray().size());
    ASSERT_FALSE(_transport->started.isEmpty());
    EXPECT_TRUE(_transport->started.first().toString().contains(QStringLiteral("AD-2.LFLG.pdf")));
    EXPECT_TRUE(ui().downloadWindow->isVisible());

    // Stopping ends the download at once.
    QTest::mouseClick(ui().stopDownloadButton, Qt::LeftButton);
    EXPECT_EQ(_controller->atlasDownloader(), nullptr);
    EXPECT_FALSE(ui().downloadWindow->isVisible());
    EXPECT_EQ(_sheets.alerts.size(), 1);
}

TEST_F(MyAtlasWindowControllerTest, aDownloadNeedsOneHundredAndThirtyMillionBytes)
{
    MySetAtlasFolder(_atlas.path(), nullptr);
    // One byte short of the 130,000,000 needed. The alert opens with what is missing, 130,000,000
    // - 129,999,999 = 1 byte, not with the space needed or the space free.
    _fileSystem->space = 129'999'999;
    open();
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    EXPECT_EQ(_controller->atlasDownloader(), nullptr);
    ASSERT_EQ(_sheets.alerts.size(), 1);
    EXPECT_TRUE(_sheets.alerts[0].messageText.contains(QFileInfo(_atlas.path()).fileName()));
    EXPECT_TRUE(_sheets.alerts[0].informativeText.startsWith(MyStringFromByteCount(1)))
        << _sheets.alerts[0].informativeText.toStdString();
    EXPECT_EQ(_sheets.alerts[0].buttonTitles, QStringList({text("button-title-cancel"), text("button-title-choose-folder")}));
    _sheets.answerAlert(1000);

    _fileSystem->space = 130'000'000;
    // The path is the same as before, so it is cleared first: setting it again is then a real
    // change that the window follows.
    MySetAtlasFolder(QString(), nullptr);
    MySetAtlasFolder(_atlas.path(), nullptr); // a change from elsewhere: audited again
    QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
    EXPECT_NE(_controller->atlasDownloader(), nullptr);
    EXPECT_EQ(_sheets.alerts.size(), 1);
}

TEST_F(MyAtlasWindowControllerTest, anUpToDateAtlasHidesTheButtonAndADownloadFetchesEverythingAgain)
{
    storeWholeAtlas();
    open();
    ASSERT_EQ(_controller->auditReport()->state(), MyAtlasAuditStateOk);
    EXPECT_FALSE(shown(ui().downloadButton));
    EXPECT_FALSE(shown(ui().cautionImageView));
    // The date is the day the stored cycle ends. For 1305 it is 2 May, 28 days after the 4 April
    // that the next test expects for 1304.
    EXPECT_EQ(ui().statusLabel->text(),
              MyFormatWithObjects(text("atlas-state-label-ok"), {QLocale().toString(QDate(2013, 5, 2), QStringLiteral("d MMM yyyy"))}));
    // The button is hidden here, so the action is called directly. With nothing missing or expired
    // it fetches the whole structure rather than nothing.
    _controller->actionStartDownload(nullptr);
    ASSERT_NE(_controller->atlasDownloader(), nullptr);
    EXPECT_EQ(_controller->atlasDownloader()->atlasStructureItemCount(), _structure->itemArray().size());
}

TEST_F(MyAtlasWindowControllerTest, anExpiredAtlasSaysWhenItExpired)
{
    storeWholeAtlas("1304");
    open();
    ASSERT_EQ(_controller->auditReport()->state(), MyAtlasAuditStateExpired);
    EXPECT_EQ(ui().statusLabel->text(),
              MyFormatWithObjects(text("atlas-state-label-expired"), {QLocale().toString(QDate(2013, 4, 4), QStringLiteral("d MMM yyyy"))}));
    EXPECT_TRUE(shown(ui().downloadButton));
}

TEST_F(MyAtlasWindowControllerTest, onlyTheProbesFailureEndsTheDownloadWithASheet)
{
    // One stored item is enough to make the atlas incomplete instead of empty, and it is the one
    // left out of the count below.
    storeAtlas({{"LFLS", 2}});
    open();
    ASSERT_EQ(_controller->auditReport()->state(), MyAtlasAuditStateIncomplete);
    _controller->actionStartDownload(nullptr);
    ASSERT_NE(_controller->atlasDownloader(), nullptr);
    // Only the missing items, LFLG first.
    EXPECT_EQ(_controller->atlasDownloader()->atlasStructureItemCount(), _structure->itemArray().size() - 1);
    atlastest::FakeTransport::Transfer* probe = _transport->find(QStringLiteral("LFLG"));
    ASSERT_NE(probe, nullptr);
    // LFLG is fetched first and serves as the probe. The host not being found is what selects the
    // "unreachable" text checked below.
    _transport->fail(probe, MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorCannotFindHost, QStringLiteral("no host"), {}});
    ASSERT_TRUE(test::waitUntil([&] { return _controller->atlasDownloader() == nullptr; }));
    ASSERT_EQ(_sheets.alerts.size(), 1);
    EXPECT_EQ(_sheets.alerts[0].messageText, text("atlas-download-error-message"));
    EXPECT_EQ(_sheets.alerts[0].informativeText, text("atlas-download-error-information-unreachable"));

    // Another item's failure is only logged.
    _transport->started.clear();
    _controller->actionStartDownload(nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return _transport->find(QStringLiteral("LFLG")) != nullptr; }));
    _transport->succeed(_transport->find(QStringLiteral("LFLG")));
    // Takes the first running transfer again on every turn, because the end of one can let others
    // start. The events are processed in between so that the controller can react; the loop stops
    // when the download has ended or nothing is running.
    while (_controller->atlasDownloader() && !_transport->running.isEmpty()) {
        atlastest::FakeTransport::Transfer* transfer = _transport->running.first();
        if (transfer->url.toString().contains(QStringLiteral("LFPG")))
            _transport->fail(transfer, MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorTimedOut, QStringLiteral("slow"), {}});
        else
            _transport->succeed(transfer);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(test::waitUntil([&] { return _controller->atlasDownloader() == nullptr; }));
    // Still the one alert of the failed probe: the time-out of LFPG added none, and the items
    // after it were fetched.
    EXPECT_EQ(_sheets.alerts.size(), 1);
    EXPECT_EQ(_controller->auditReport()->stateForAtlasStructureItem(*_structure->itemWithCode(QStringLiteral("LFPG"))),
              MyAtlasItemStateMissing);
    EXPECT_EQ(_controller->auditReport()->stateForAtlasStructureItem(*_structure->itemWithCode(QStringLiteral("LFLG"))),
              MyAtlasItemStateOk);
}

TEST_F(MyAtlasWindowControllerTest, anUnreadableFolderIsNeverTakenForAnEmptyAtlas)
{
    MySetAtlasFolder(_atlas.path(), nullptr);
    // Set before open(), so the very first audit meets the unreadable folder. It must not report
    // Empty, which would offer a download into a folder whose content is unknown.
    _fileSystem->unreadable = true;
    open();
    EXPECT_EQ(_controller->auditReport()->state(), MyAtlasAuditStateUnreadable);
    EXPECT_TRUE(ui().statusLabel->text().contains(QFileInfo(_atlas.path()).fileName()));
    _controller->actionStartDownload(nullptr);
    EXPECT_EQ(_controller->atlasDownloader(), nullptr);
    ASSERT_EQ(_sheets.alerts.size(), 1);
    EXPECT_TRUE(_sheets.alerts[0].messageText.startsWith(
        MyFormatWithObjects(text("atlas-folder-error-permission-message"), {QFileInfo(_atlas.path()).fileName()})));
    // Its second button chooses another folder, then downloads.
    _fileSystem->unreadable = false;
    _sheets.answerAlert(1001);
    // Choosing the folder resumes the download that was refused: no second click on the button is
    // needed.
    _sheets.answerFolderPanel(_documents.path());
    EXPECT_EQ(MyAtlasFolder(QString()), _documents.path());
    EXPECT_NE(_controller->atlasDownloader(), nullptr);
}

TEST_F(MyAtlasWindowControllerTest, aFolderGoneWhileClosedIsForgottenWithASheet)
{
    // A path inside the temporary folder that is not created, so the setting names a folder that
    // does not exist when the window opens.
    const QString gone = _atlas.filePath(QStringLiteral("gone"));
    MySetAtlasFolder(gone, nullptr);
    open();
    EXPECT_TRUE(MyAtlasFolder(QString()).isEmpty());
    // No folder means no report at all, unlike the unreadable folder, which keeps its setting and
    // has a report with its own state.
    EXPECT_EQ(_controller->auditReport(), nullptr);
    ASSERT_EQ(_sheets.alerts.size(), 1);
    EXPECT_EQ(_sheets.alerts[0].messageText, MyFormatWithObjects(text("atlas-alert-missing-folder-message"), {"gone"}));
    _sheets.answerAlert(1001);
    EXPECT_EQ(_sheets.folderPanels, 1);
    _sheets.answerFolderPanel(_atlas.path());
    EXPECT_EQ(MyAtlasFolder(QString()), _atlas.path());
    EXPECT_EQ(_controller->atlasDownloader(), nullptr); // found again, not downloaded
}

TEST_F(MyAtlasWindowControllerTest, restoresTheLastFilterAndItemAndARouteFilterAsAllCharts)
{
    // Written straight into the settings, because a route chosen in the window is stored as 2. No
    // main document is set here, so there is no route to go back to.
    MySettings::setInteger(MyUserDefaultKeyLastSelectedAtlasFilter, 5);
    MySettings::setString(MyUserDefaultKeyLastSelectedAtlasItem, QStringLiteral("LFPG"));
    open();
    EXPECT_EQ(ui().filterPopUpButton->currentIndex(), MyFilterPopUpController::kAllChartsIndex);
    EXPECT_EQ(listed().size(), 5);
    EXPECT_EQ(selected(), "LFPG");
    EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyLastSelectedAtlasFilter)); // 2 is stored as no value
}

TEST_F(MyAtlasWindowControllerTest, aHiddenCodeSwitchesToAllChartsAndAnUnlistedOneIsLogged)
{
    // Filter 3 lists the aerodromes around the home airport. LFPG is too far from LFLG to be in
    // it, which makes it a hidden but existing code.
    MySetLastSelectedAtlasFilter(3);
    MySetHomeAirportCode(QStringLiteral("LFLG"));
    open();
    EXPECT_EQ(ui().filterPopUpButton->currentIndex(), 3);
    EXPECT_FALSE(listed().contains(QStringLiteral("LFPG")));
    _controller->selectItemWithCode(QStringLiteral("LFPG"));
    EXPECT_EQ(ui().filterPopUpButton->currentIndex(), MyFilterPopUpController::kAllChartsIndex);
    EXPECT_EQ(selected(), "LFPG");
    EXPECT_EQ(MyLastSelectedAtlasItem(QString()), "LFPG");

    MyLogCapture capture;
    // CTL is in the structure but is a regulatory document, so not even the list of all charts has
    // it. ZZZZ below is in no list. Both leave the selection as it was.
    _controller->selectItemWithCode(QStringLiteral("CTL"));
    EXPECT_TRUE(capture.contains(QStringLiteral("did not found index of CTL")));
    EXPECT_TRUE(
        capture.contains(QStringLiteral("-[MyAtlasWindowController selectItemWithCode:] did not found index of CTL")));
    EXPECT_EQ(selected(), "LFPG");
    _controller->selectItemWithCode(QStringLiteral("ZZZZ"));
    EXPECT_TRUE(capture.contains(QStringLiteral("did not found index of ZZZZ")));

    // Choosing the regulatory documents in the pop-up is remembered.
    ui().filterPopUpButton->setCurrentIndex(0);
    emit ui().filterPopUpButton->activated(0);
    const QStringList regulatory = listed();
    EXPECT_EQ(QSet<QString>(regulatory.begin(), regulatory.end()), QSet<QString>({"CTL", "GEN", "MAN", "SIV"}));
    // The stored number is not the index in the pop-up: index 0 is stored as 1. The argument is
    // the fallback, 2, so a 1 can only come from the settings.
    EXPECT_EQ(MyLastSelectedAtlasFilter(2), 1);
    // The home aerodrome is not among the regulatory documents now listed, so going to it has to
    // change the filter as well.
    _controller->actionGotoHomeAirport(nullptr);
    EXPECT_EQ(ui().filterPopUpButton->currentIndex(), MyFilterPopUpController::kAllChartsIndex);
    EXPECT_EQ(selected(), "LFLG");
}

TEST_F(MyAtlasWindowControllerTest, followsTheMainDocumentsNameAndRoutes)
{
    open();
    // The document is local and goes before the fixture's controller does, so it must be detached
    // with setMainDocument(nullptr) before the test ends.
    MyDocument document;
    auto route = std::make_shared<MyRoute>();
    std::make_shared<MyWayPoint>(QStringLiteral("LFLG"), 45.3629 * MyDegreesToRadians, 5.3294 * MyDegreesToRadians)
        ->addToRoute(*route);
    std::make_shared<MyWayPoint>(QStringLiteral("LFLB"), 45.6381 * MyDegreesToRadians, 5.8803 * MyDegreesToRadians)
        ->addToRoute(*route);
    route->addToFlightData(*document.flightData());
    _controller->setMainDocument(&document);
    EXPECT_EQ(ui().window->windowTitle(), MyFormatWithObjects(text("atlas-window-title2"), {document.displayName()}));
    // The pop-up has five entries without a route and seven with one: the route comes at index 6,
    // after one more entry at index 5.
    ASSERT_EQ(ui().filterPopUpButton->count(), 7);
    EXPECT_EQ(ui().filterPopUpButton->itemText(6), route->title());

    ui().filterPopUpButton->setCurrentIndex(6);
    emit ui().filterPopUpButton->activated(6);
    EXPECT_EQ(_controller->atlasFilter().type(), MyAtlasFilterTypeAroundRoute);
    EXPECT_EQ(_controller->atlasFilter().radius(), 20);
    // Both ends of the route are listed, with LFLS and LFAA, which lie within the radius of it.
    // LFPG is the only chart left out.
    const QStringList nearRoute = listed();
    EXPECT_EQ(QSet<QString>(nearRoute.begin(), nearRoute.end()), QSet<QString>({"LFLG", "LFLS", "LFLB", "LFAA"}));
    EXPECT_FALSE(MySettings::contains(MyUserDefaultKeyLastSelectedAtlasFilter)); // a route is stored as 2

    // Deleting the route falls back to all charts.
    auto remove = std::make_shared<MyRemoveRouteJob>();
    remove->setRouteSet({route});
    document.runJob(remove);
    EXPECT_EQ(ui().filterPopUpButton->count(), 5);
    EXPECT_EQ(ui().filterPopUpButton->currentIndex(), MyFilterPopUpController::kAllChartsIndex);
    EXPECT_EQ(listed().size(), 5);

    _controller->setMainDocument(nullptr);
    EXPECT_EQ(ui().window->windowTitle(), text("atlas-window-title1"));
    // The old document's jobs are no longer followed.
    route->addToFlightData(*document.flightData());
    document.runJob(std::make_shared<MyRemoveRouteJob>());
    EXPECT_EQ(ui().filterPopUpButton->count(), 5);
}

TEST_F(MyAtlasWindowControllerTest, nextAndPreviousRunThroughPagesThenRowsAndWrapAround)
{
    // Sorted by name: LFAA, LFLB, LFLG, LFLS, LFPG. LFAA is restricted (no cover page), the others skip page 0.
    storeAtlas({{"LFAA", 2}, {"LFLB", 3}, {"LFLG", 3}, {"LFLS", 3}, {"LFPG", 3}});
    // Starts on the last row, so that the next item after its last page is the first row.
    MySetLastSelectedAtlasItem(QStringLiteral("LFPG"));
    open();
    ASSERT_EQ(listed(), QStringList({"LFAA", "LFLB", "LFLG", "LFLS", "LFPG"}));
    ASSERT_EQ(selected(), "LFPG");
    EXPECT_EQ(currentPage(), 1); // the cover page is skipped
    _controller->actionNext(nullptr);
    EXPECT_EQ(currentPage(), 2);
    _controller->actionNext(nullptr); // last page of the last row
    EXPECT_EQ(selected(), "LFAA");
    EXPECT_EQ(currentPage(), 0);
    // Going back enters the row before at its last page, page 2 of 3, not at its first.
    _controller->actionPrevious(nullptr); // first shown page of the first row
    EXPECT_EQ(selected(), "LFPG");
    EXPECT_EQ(currentPage(), 2);
    _controller->actionPrevious(nullptr);
    EXPECT_EQ(currentPage(), 1);
    // LFPG is at page 1, the first one shown, so this leaves the row instead of going to the cover
    // at page 0.
    _controller->actionPrevious(nullptr);
    EXPECT_EQ(selected(), "LFLS");
    EXPECT_EQ(currentPage(), 2);
    // The cover has its thumbnail like the other pages; only the moves with next and previous pass
    // over it.
    EXPECT_EQ(ui().thumbnailView->count(), 3);

    // The toolbar follows: zoom commands need a selected item; the web map an aerodrome.
    EXPECT_TRUE(ui().zoomInToolbarItem->isEnabled());
    // The page is fitted when the window opens, so fitting it has nothing to do. Going to the
    // actual size swaps which of the two commands is enabled.
    EXPECT_FALSE(ui().zoomToFitToolbarItem->isEnabled());
    _controller->actionZoomToActualSize(nullptr);
    EXPECT_FALSE(ui().zoomToActualSizeToolbarItem->isEnabled());
    EXPECT_TRUE(ui().zoomToFitToolbarItem->isEnabled());
    _controller->actionZoomIn(nullptr);
    // One step of zooming in multiplies the factor by the square root of two, here from the actual
    // size, 1.0.
    EXPECT_NEAR(ui().pdfView->zoomFactor(), M_SQRT2, 1e-9);
    EXPECT_TRUE(ui().googleMapToolbarItem->isEnabled());
    table().selectRow(-1);
    ui().tableView->clearSelection();
    EXPECT_FALSE(ui().nextToolbarItem->isEnabled());
    EXPECT_FALSE(ui().zoomInToolbarItem->isEnabled());
    // Going home needs no selected item, so it stays enabled when the commands above are not.
    EXPECT_TRUE(ui().homeAirportToolbarItem->isEnabled());
}

TEST_F(MyAtlasWindowControllerTest, printsTheSelectionOrEveryStoredItem)
{
    open();
    EXPECT_FALSE(_controller->validateAction("actionPrintDocument")); // no folder: nothing to print
    EXPECT_FALSE(ui().printToolbarItem->isEnabled());

    storeAtlas({{"LFLS", 2}, {"LFLB", 3}, {"LFAA", 2}});
    // The files were added behind the window's back. Clearing the folder and setting it again
    // makes the window audit them.
    MySetAtlasFolder(QString(), nullptr);
    MySetAtlasFolder(_atlas.path(), nullptr);
    // With no row selected, the items to print are those stored in the atlas; with a selection,
    // only the selected ones.
    ui().tableView->clearSelection();
    QStringList printable;
    for (const MyAtlasStructureItemPtr& item : _controller->collectPrintableItems())
        printable.append(item->code());
    EXPECT_EQ(printable, QStringList({"LFLS", "LFLB", "LFAA"})); // structure order
    EXPECT_TRUE(ui().printToolbarItem->isEnabled());

    const QString output = _atlas.filePath(QStringLiteral("printed.pdf"));
    windowtest::TestPrintPanel panel(output);
    ui().printToolbarItem->trigger();
    // The pages are prepared in the background, so the panel runs only once the event loop has
    // received the result. By then the primer and its sheet are gone.
    ASSERT_TRUE(test::waitUntil([&] { return panel.runs == 1; }));
    EXPECT_EQ(_controller->atlasPrintPrimer(), nullptr);
    EXPECT_FALSE(ui().printPrimingWindow->isVisible());
    EXPECT_EQ(panel.title, text("atlas-print-job-title"));
    // Covers skipped: LFLS 1 and LFLB 1 (versos) share the back of sheet 1; LFLB 2 and LFAA 0 (rectos) the front
    // of sheet 2, LFAA 1 its back.
    EXPECT_EQ(panel.pageCount, 4);
    EXPECT_EQ(pdfPageCount(output), 4);

    // A selection prints only its items.
    _controller->selectItemWithCode(QStringLiteral("LFAA"));
    printable.clear();
    for (const MyAtlasStructureItemPtr& item : _controller->collectPrintableItems())
        printable.append(item->code());
    EXPECT_EQ(printable, QStringList({"LFAA"}));
}

TEST_F(MyAtlasWindowControllerTest, cancellingThePreparationPrintsNothing)
{
    storeWholeAtlas();
    open();
    ui().tableView->clearSelection();
    windowtest::TestPrintPanel panel(_atlas.filePath(QStringLiteral("printed.pdf")));
    _controller->actionPrintDocument(nullptr);
    // The primer exists as soon as the action returns, and the preparation goes on after it. That
    // leaves the time to cancel.
    ASSERT_NE(_controller->atlasPrintPrimer(), nullptr);
    _controller->actionCancelPrint(nullptr);
    EXPECT_EQ(_controller->atlasPrintPrimer(), nullptr);
    // Work already queued may still be running after the cancel. It is awaited for up to ten
    // seconds and its posted results are delivered, so that a panel opened too late would be
    // counted.
    MyAtlasPrintPrimer::operationQueue()->waitForDone(10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.runs, 0);
}

TEST_F(MyAtlasWindowControllerTest, aPreparationThatFindsNoPageSaysSo)
{
    storeAtlas({{"LFLS", 2}});
    // LFLS gets its good file replaced and LFLB a bad one. The audit still counts both as stored,
    // as the two printable items below show; the content is found out only when the pages are
    // prepared.
    for (const char* name : {"LFLS_1305.pdf", "LFLB_1305.pdf"})
        atlastest::writeFile(_atlas.filePath(QString::fromLatin1(name)), "%PDF-1.4\nthis is not a document\n%%EOF\n");
    MySetAtlasFolder(QString(), nullptr);
    MySetAtlasFolder(_atlas.path(), nullptr);
    open();
    ui().tableView->clearSelection();
    ASSERT_EQ(_controller->collectPrintableItems().size(), 2);
    TestPrintPanel panel(_atlas.filePath(QStringLiteral("printed.pdf")));
    MyLogCapture capture;
    ui().printToolbarItem->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return _controller->atlasPrintPrimer() == nullptr; }));
    EXPECT_EQ(panel.runs, 0);
    EXPECT_FALSE(ui().printPrimingWindow->isVisible());
    // One alert for the whole preparation, while the log has a line for each of the two files.
    ASSERT_EQ(_sheets.alerts.size(), 1);
    EXPECT_EQ(_sheets.alerts[0].messageText, text("atlas-print-error-message"));
    EXPECT_EQ(_sheets.alerts[0].informativeText, text("atlas-print-error-no-page-information"));
    EXPECT_EQ(_sheets.alerts[0].buttonTitles, QStringList({text("button-title-ok")}));
    EXPECT_EQ(capture.count(QStringLiteral("failed to decode")), 2);
}

TEST_F(MyAtlasWindowControllerTest, aFilterThatListsNothingKeepsTheItemShownAndRemembered)
{
    storeAtlas({{"LFLB", 2}});
    open();
    _controller->selectItemWithCode(QStringLiteral("LFLB"));
    ASSERT_EQ(selected(), "LFLB");
    ASSERT_EQ(MyLastSelectedAtlasItem(QString()), "LFLB");
    ASSERT_NE(ui().pdfView->document(), nullptr);

    // No aerodrome lies within 60 NM of a home in the southern hemisphere.
    _controller->atlasFilter().setHomeLatitude(-0.5);
    ui().filterPopUpButton->setCurrentIndex(3);
    emit ui().filterPopUpButton->activated(3);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(MyLastSelectedAtlasItem(QString()), "LFLB");
    EXPECT_NE(ui().pdfView->document(), nullptr);

    // Back to every chart: the remembered item is listed again and selected.
    ui().filterPopUpButton->setCurrentIndex(MyFilterPopUpController::kAllChartsIndex);
    emit ui().filterPopUpButton->activated(MyFilterPopUpController::kAllChartsIndex);
    // The code comes from the settings, so this works only because the empty list did not
    // overwrite it with nothing.
    _controller->selectItemWithCode(MyLastSelectedAtlasItem(QString()));
    EXPECT_EQ(selected(), "LFLB");
}

TEST_F(MyAtlasWindowControllerTest, opensThePublishersSiteAndTheWebMapOfTheSelectedAerodrome)
{
    open();
    _controller->selectItemWithCode(QStringLiteral("LFLG"));
    ui().googleMapToolbarItem->trigger();
    ASSERT_EQ(_workspace.openedURLs.size(), 1);
    // Latitude then longitude, in degrees with six decimals: 45.3629 becomes 45.362900.
    EXPECT_EQ(_workspace.openedURLs[0].toString(), "https://maps.google.com/?q=45.362900,5.329400(LFLG)&t=k");
    ui().siaToolbarItem->trigger();
    ASSERT_EQ(_workspace.openedURLs.size(), 2);
    // Cut at its slashes, an address gives the scheme, an empty part, then the host: section 2 is
    // the host.
    EXPECT_EQ(_workspace.openedURLs[1].host(), MyAtlasSettings::fromUserDefaults().civilEndpoint.section('/', 2, 2));

    _controller->selectItemWithCode(QStringLiteral("LFLG"));
    ui().filterPopUpButton->setCurrentIndex(0);
    emit ui().filterPopUpButton->activated(0);
    // The first row is now a regulatory document, which has no position to show on a map.
    table().selectRow(0);
    EXPECT_FALSE(_controller->validateAction("actionGoogleMap"));
    MyLogCapture capture;
    // An action the controller does not know is logged but left enabled.
    EXPECT_TRUE(_controller->validateAction("actionFrobnicate"));
    EXPECT_TRUE(capture.contains(QStringLiteral("unexpected action actionFrobnicate")));

    QAction menuItem(QStringLiteral("toolbar"));
    menuItem.setData(QByteArray("actionToggleToolbarShown"));
    MyCommandRouter::bindAction(&menuItem, "actionToggleToolbarShown");
    // Validation also sets the title, which names what the command will do: "hide" while the
    // toolbar is shown, and "show" after the toggle below, once the item is validated again.
    EXPECT_TRUE(_controller->validateMenuItem(&menuItem));
    EXPECT_EQ(menuItem.text(), text("menu-item-title-hide-toolbar"));
    _controller->actionToggleToolbarShown(nullptr);
    _controller->validateMenuItem(&menuItem);
    EXPECT_EQ(menuItem.text(), text("menu-item-title-show-toolbar"));
}

// Each web link of the toolbar, clicked without a browser, says so with the address to open by other means.
TEST_F(MyAtlasWindowControllerTest, theWebLinksWithoutABrowserSaySoInAnAlert)
{
    open();
    _controller->selectItemWithCode(QStringLiteral("LFLG"));
    // Makes the workspace report that the address could not be opened. The address is still
    // recorded, so the alert's text can be compared with it.
    _workspace.answer = false;
    const struct {
        QAction* item;
        QString message;
    } links[] = {
        {ui().siaToolbarItem, text("atlas-alert-no-browser-message")},
        {ui().googleMapToolbarItem, format("alert-no-browser-web-map-message", {QStringLiteral("LFLG")})},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.item->text().toStdString());
        // Both lists start empty for each link, so that the counts of 1 below concern this click
        // alone.
        _workspace.openedURLs.clear();
        _sheets.alerts.clear();
        // The button itself is clicked, not the action triggered, so the test also covers that the
        // toolbar shows a working button for the link.
        QWidget* button = ui().toolbar->widgetForAction(link.item);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(_workspace.openedURLs.size(), 1);
        ASSERT_EQ(_sheets.alerts.size(), 1);
        EXPECT_EQ(_sheets.alerts[0].messageText, link.message);
        EXPECT_EQ(_sheets.alerts[0].informativeText,
                  format("alert-no-browser-information", {_workspace.openedURLs[0].toDisplayString()}));
        EXPECT_EQ(_sheets.alerts[0].buttonTitles, QStringList({text("button-title-ok")}));
        // Closes the alert before the next link is clicked.
        _sheets.answerAlert(MyAlertFirstButtonReturn);
    }
    EXPECT_EQ(_beeps, 0);
}

TEST_F(MyAtlasWindowControllerTest, aFolderChangedElsewhereStopsTheDownloadAndAuditsAgain)
{
    storeAtlas({{"LFLS", 2}});
    open();
    _controller->actionStartDownload(nullptr);
    ASSERT_NE(_controller->atlasDownloader(), nullptr);
    QObject elsewhere;
    // The second argument says who made the change. It is an object other than the controller, so
    // the controller has to follow it.
    MySetAtlasFolder(_documents.path(), &elsewhere);
    EXPECT_EQ(_controller->atlasDownloader(), nullptr);
    // The running transfers are ended too, not just left behind by the downloader, so nothing more
    // arrives for the old folder.
    EXPECT_TRUE(_transport->running.isEmpty());
    EXPECT_EQ(_controller->auditReport()->folderPath(), _documents.path());
    EXPECT_EQ(_controller->auditReport()->state(), MyAtlasAuditStateEmpty);
}

TEST_F(MyAtlasWindowControllerTest, aNewHomeAirportMovesTheHomeFilter)
{
    MySetHomeAirportCode(QStringLiteral("LFLG"));
    MySetLastSelectedAtlasFilter(3);
    open();
    EXPECT_EQ(ui().homeAirportToolbarItem->text(), "LFLG");
    EXPECT_EQ(listed().size(), 4); // all but Paris
    // Around LFPG there is no other aerodrome of the structure within reach, so the list shrinks
    // from four to the home itself.
    MySetHomeAirportCode(QStringLiteral("LFPG"));
    EXPECT_EQ(ui().homeAirportToolbarItem->text(), "LFPG");
    EXPECT_NEAR(_controller->atlasFilter().homeLatitude() * MyRadiansToDegrees, 49.0097, 1e-9);
    EXPECT_EQ(listed(), QStringList({"LFPG"}));
    // A code the table does not know: the filter stays at LFLG's fallback position.
    MySetHomeAirportCode(QStringLiteral("ZZZZ"));
    EXPECT_EQ(ui().homeAirportToolbarItem->text(), "ZZZZ");
    // The toolbar shows the code as typed, while the filter takes the latitude of LFLG, 45.3629,
    // and not the one of LFPG it had before.
    EXPECT_NEAR(_controller->atlasFilter().homeLatitude() * MyRadiansToDegrees, 45.3629, 1e-9);
}

TEST_F(MyAtlasWindowControllerTest, theDownloadSheetCountsTheItemsDone)
{
    storeAtlas({{"LFLS", 2}});
    open();
    _controller->actionStartDownload(nullptr);
    // The structure less LFLS, which is stored. The progress bar and its label both count to this
    // number.
    const int count = _controller->atlasDownloader()->atlasStructureItemCount();
    EXPECT_EQ(ui().downloadProgressIndicator->maximum(), count);
    EXPECT_EQ(ui().downloadProgressIndicator->value(), 0);
    // The first item done is the probe itself, and it counts as one.
    _transport->succeed(_transport->find(QStringLiteral("LFLG")));
    ASSERT_TRUE(test::waitUntil([&] { return ui().downloadProgressIndicator->value() == 1; }));
    EXPECT_EQ(ui().downloadProgressLabel->text(),
              MyFormatWithObjects(text("atlas-download-progress-label"), {QStringLiteral("1"), QLocale().toString(count)}));
}

// The window opens inside the screen's available area, title bar and borders included, however large it is made.
TEST_F(MyAtlasWindowControllerTest, opensInsideTheScreensAvailableArea)
{
    open();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame geometry takes in the title bar and the borders, which the plain geometry of a
    // window leaves out.
    const QRect frame = ui().window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

TEST_F(MyAtlasWindowControllerTest, theZoomedFrameFitsTheWindowAroundThePageShown)
{
    // LFAA has no cover page to skip, so its single page is the one shown and gives the
    // proportions.
    storeAtlas({{"LFAA", 1}});
    MySetLastSelectedAtlasItem(QStringLiteral("LFAA"));
    open();
    ASSERT_EQ(selected(), "LFAA");
    ui().window->setGeometry(100, 80, 900, 700);
    // What the window needs around the page: its size less that of the PDF viewport. It does not
    // change with the zoom, so it is added back to the page's size.
    const QSize chrome = ui().window->size() - ui().pdfView->viewport()->size();
    const QRect defaultFrame(0, 0, 1600, 1000);
    const QRect zoomed = _controller->windowWillUseStandardFrame(defaultFrame);
    // An A5 page is taller than wide: the height is all that is available, the width follows the page.
    const int height = 1000 - chrome.height();
    // With 100 pixels of surroundings, for example, the height would be 900 and the width 900 *
    // 420 / 595 = 635.29, cut to 635.
    EXPECT_EQ(zoomed.size(), chrome + QSize(int(std::floor(height * 420.0 / 595.0)), height));
    EXPECT_EQ(zoomed.left(), 100);
    // Kept at its top of 80 with a height of 1000, the window would end at 1079, past the 999 of
    // the frame. The left edge has room and stays at 100.
    EXPECT_EQ(zoomed.bottom(), defaultFrame.bottom()); // moved up, not cut
    EXPECT_TRUE(defaultFrame.contains(zoomed));

    _controller->setMainDocument(nullptr);
    ui().tableView->clearSelection();
    EXPECT_EQ(_controller->windowWillUseStandardFrame(defaultFrame), defaultFrame); // no document shown
}
