// The map view controller: set-up and saved state, zoom, the commands that run jobs, validation, the labels,
// the toolbar's fields and the web map.
#include "MapTest.h"
#include "MyAngleText.h"
#include "MyAutoModeController.h"
#include "MyChangeColorJob.h"
#include "MyCommandRouter.h"
#include "MyCoordinateFormatter.h"
#include "MyFlightDataLayer.h"
#include "MyInsertMoveWayPointInteraction.h"
#include "MyLocalizedString.h"
#include "MyMoveWayPointJob.h"
#include "MyNumberFormat.h"
#include "MyOutlineViewSetup.h"
#include "MyRect.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyScriptedPrompt.h"
#include "MyScrollViewAdditions.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "MyWorkspace.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

using namespace maptest;

namespace {

class RecordingWorkspace : public MyWorkspace {
public:
    RecordingWorkspace() { MyWorkspace::setShared(this); }
    ~RecordingWorkspace() override { MyWorkspace::setShared(nullptr); }
    bool openURL(const QUrl& url) override
    {
        urls << url;
        return succeed;
    }
    QList<QUrl> urls;
    bool succeed = true;
};

class ControllerTest : public MapTest {
protected:
    QPointF centerPoint()
    {
        double latitude = 0;
        double longitude = 0;
        controller().computeCenterLatitude(latitude, longitude);
        return viewPointOf(latitude, longitude);
    }

    // A menu item of the command, as the application's menus make them.
    std::unique_ptr<QAction> item(const QByteArray& command)
    {
        auto action = std::make_unique<QAction>(QString::fromLatin1(command));
        MyCommandRouter::bindAction(action.get(), command);
        return action;
    }

    void select(std::initializer_list<std::shared_ptr<MyWayPoint>> wayPoints)
    {
        layer().unselectAll();
        for (const auto& wayPoint : wayPoints)
            layer().selectWayPoint(wayPoint);
    }
};

} // namespace

// A chart shown for the first time is centred on the home position.
TEST_F(ControllerTest, FirstSetupCentresOnHome)
{
    EXPECT_TRUE(MyMapViewControllerV2::canBeSetupWithOutlineItem(w().item.get()));
    const QPointF center = centerPoint();
    EXPECT_NEAR(center.x(), appDelegate.home.x(), 1);
    EXPECT_NEAR(center.y(), appDelegate.home.y(), 1);
    EXPECT_EQ(w().tabView->currentWidget(), controller().tabViewItem());
    EXPECT_EQ(w().toolbar->textFieldTarget(), &controller());
    EXPECT_EQ(w().view().bounds(), QRectF(chartOrigin, chartSize));
    EXPECT_EQ(w().view().size(), QSize(4000, 3000));
}

// A home position off the chart leaves the view where it is; switching charts and back restores the first
// chart's centre and zoom level.
TEST_F(ControllerTest, SwitchingChartsKeepsEachChartsCentreAndZoom)
{
    controller().setZoomLevel(0.5f);
    controller().scrollToLatitude(latitudeOfY(16500), longitudeOfX(2000));
    const QPointF first = centerPoint();

    appDelegate.home = QPointF(-5000, 2000); // far off the chart
    TestMapItem other(TestMapEntry::mounted(QStringLiteral("Other chart")));
    controller().setupWithOutlineItem(&other);
    EXPECT_EQ(controller().zoomLevel(), 1.0f);
    const QPointF otherCenter = centerPoint();
    EXPECT_TRUE(QRectF(chartOrigin, chartSize).contains(otherCenter));

    controller().setupWithOutlineItem(w().item.get());
    EXPECT_EQ(controller().zoomLevel(), 0.5f);
    EXPECT_NEAR(centerPoint().x(), first.x(), 2);
    EXPECT_NEAR(centerPoint().y(), first.y(), 2);
    EXPECT_EQ(other.cachedZoomLevel(), 1.0f);
    EXPECT_NEAR(viewPointOf(other.cachedCenterLatitude(), other.cachedCenterLongitude()).x(), otherCenter.x(), 1e-6);

    const auto setup = controller().currentSetup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->mapName(), QStringLiteral("Test chart"));
    EXPECT_EQ(setup->zoomLevel(), 0.5f);
    EXPECT_NEAR(viewPointOf(setup->centerLatitude(), setup->centerLongitude()).x(), first.x(), 2);
}

// A cached zoom level read from a file that is no scale shows the chart at full resolution.
TEST_F(ControllerTest, UnusableCachedZoomShowsFullResolution)
{
    for (float zoom : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        TestMapItem other(TestMapEntry::mounted(QStringLiteral("Other chart")));
        other.setCachedZoomLevel(zoom);
        controller().setupWithOutlineItem(&other);
        EXPECT_EQ(controller().zoomLevel(), 1.0f) << zoom;
        controller().setupWithOutlineItem(w().item.get());
    }
}

TEST_F(ControllerTest, ZoomCommandsAndTheirValidation)
{
    EXPECT_FALSE(controller().validateAction("actionZoomIn"));
    EXPECT_FALSE(controller().validateAction("actionZoomToActualSize"));
    controller().setZoomLevel(0.9f);
    EXPECT_TRUE(controller().validateAction("actionZoomIn"));
    controller().actionZoomIn(nullptr);
    EXPECT_EQ(controller().zoomLevel(), 1.0f);
    controller().actionZoomOut(nullptr);
    EXPECT_FLOAT_EQ(controller().zoomLevel(), 1.0f / 1.4f);
    controller().setZoomLevel(0.001f);
    controller().actionZoomOut(nullptr);
    EXPECT_FLOAT_EQ(controller().zoomLevel(), 0.001f / 1.4f);
    controller().actionZoomToActualSize(nullptr);
    EXPECT_EQ(controller().zoomLevel(), 1.0f);
    EXPECT_EQ(w().view().bounds(), QRectF(chartOrigin, chartSize));

    // To fit: the whole chart in the scroll area without scroll bars, the view sized to the scaled chart rounded
    // outwards.
    controller().actionZoomToFit(nullptr);
    const QSize content = MyScrollViewAdditions::fullContentSize(w().view().enclosingScrollArea());
    const float fit = float(std::min(content.width() / chartSize.width(), content.height() / chartSize.height()));
    EXPECT_FLOAT_EQ(controller().zoomLevel(), fit);
    EXPECT_FALSE(controller().validateAction("actionZoomToFit"));
    // Rounded outwards, the view may be one pixel larger than the scaled chart.
    EXPECT_LE(w().view().width(), content.width() + 1);
    EXPECT_LE(w().view().height(), content.height() + 1);
    const double z = controller().zoomLevel();
    EXPECT_EQ(QRectF(w().view().bounds()), MyIntegralRect(QRectF(chartOrigin * z, chartSize * z)));
}

// Zooming keeps the centre of the visible area on the same place of the chart.
TEST_F(ControllerTest, ZoomKeepsTheCentre)
{
    controller().scrollToLatitude(latitudeOfY(16500), longitudeOfX(2400));
    const QPointF before = centerPoint();
    controller().setZoomLevel(0.3f);
    EXPECT_NEAR(centerPoint().x(), before.x(), 1 / 0.3);
    EXPECT_NEAR(centerPoint().y(), before.y(), 1 / 0.3);
    controller().setZoomLevel(1.0f);
    EXPECT_NEAR(centerPoint().x(), before.x(), 2 / 0.3);
    EXPECT_NEAR(centerPoint().y(), before.y(), 2 / 0.3);
}

// Waypoints on two routes of different colours: no colour item is on; the colour command gives both routes the
// same colour in one undo step.
TEST_F(ControllerTest, ColourCommandColoursTheSelectedRoutesInOneStep)
{
    const auto red = addRoute(w().flightData(), {{1000, 16000}, {1100, 16000}}, QStringLiteral("R"), 0);
    const auto green = addRoute(w().flightData(), {{1000, 16100}, {1100, 16100}}, QStringLiteral("G"), 1);
    auto colour0 = item("actionColor0");
    EXPECT_FALSE(controller().validateMenuItem(colour0.get())); // nothing selected
    select({red->firstWayPoint(), green->lastWayPoint()});
    for (int i = 0; i < 4; ++i) {
        auto colour = item("actionColor" + QByteArray::number(i));
        EXPECT_TRUE(controller().validateMenuItem(colour.get()));
        EXPECT_FALSE(colour->isChecked()) << i;
    }
    const int steps = w().undoStepCount();
    controller().actionColor2(nullptr);
    MapWindow::settle();
    EXPECT_EQ(red->colorIndex(), 2u);
    EXPECT_EQ(green->colorIndex(), 2u);
    EXPECT_EQ(w().undoStepCount(), steps + 1);
    auto colour2 = item("actionColor2");
    controller().validateMenuItem(colour2.get());
    EXPECT_TRUE(colour2->isChecked());
    w().document().undoManager()->undo();
    EXPECT_EQ(red->colorIndex(), 0u);
    EXPECT_EQ(green->colorIndex(), 1u);
}

// Hide, hide others, show all: each one job; hidden routes leave the selection; validation follows.
TEST_F(ControllerTest, HideAndShowRoutes)
{
    const auto a = addRoute(w().flightData(), {{1000, 16000}, {1100, 16000}}, QStringLiteral("A"));
    const auto b = addRoute(w().flightData(), {{1000, 16100}, {1100, 16100}}, QStringLiteral("B"));
    EXPECT_FALSE(controller().validateAction("actionHide"));
    EXPECT_FALSE(controller().validateAction("actionShowAll"));
    select({a->firstWayPoint(), b->firstWayPoint()});
    EXPECT_FALSE(controller().validateAction("actionHideOthers")); // the selection covers every visible route
    select({a->firstWayPoint()});
    EXPECT_TRUE(controller().validateAction("actionHideOthers"));
    controller().actionHideOthers(nullptr);
    EXPECT_TRUE(b->isHidden());
    EXPECT_FALSE(a->isHidden());
    EXPECT_EQ(w().statusLabel->text(),
              MyFormatWithObjects(QStringLiteral("%@, %@"),
                                  {MyLocalizedString(QStringLiteral("status-label-1-selected-point")),
                                   MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-route-1-hidden")),
                                                       {QStringLiteral("2")})}));
    controller().actionHide(nullptr);
    EXPECT_TRUE(a->isHidden());
    EXPECT_TRUE(layer().selectedWayPointArray().empty()); // reconciled
    EXPECT_EQ(w().statusLabel->text(),
              MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-route-m-hidden")),
                                  {QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_TRUE(controller().validateAction("actionShowAll"));
    controller().actionShowAll(nullptr);
    EXPECT_FALSE(a->isHidden());
    EXPECT_FALSE(b->isHidden());

    // The Show/Hide Route menu item of a route: on while the route shows; the command toggles it.
    auto showHide = item("actionShowHideRoute");
    appDelegate.showHideItems[showHide.get()] = b;
    EXPECT_TRUE(controller().validateMenuItem(showHide.get()));
    EXPECT_TRUE(showHide->isChecked());
    controller().actionShowHideRoute(showHide.get());
    EXPECT_TRUE(b->isHidden());
    EXPECT_EQ(w().takeJobs().back()->actionKey(), QStringLiteral("action-name-hide"));
    controller().validateMenuItem(showHide.get());
    EXPECT_FALSE(showHide->isChecked());
    controller().actionShowHideRoute(showHide.get());
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(w().takeJobs().back()->actionKey(), QStringLiteral("action-name-show"));
}

// Four of five waypoints selected: nothing can go (a route keeps two), so the delete command beeps. A whole
// route and two waypoints of another: both deletions in one undo step.
TEST_F(ControllerTest, DeleteRemovesWhatCanGoInOneStep)
{
    const auto five = addRoute(w().flightData(), {{900, 16000}, {950, 16000}, {1000, 16000}, {1050, 16000}, {1100, 16000}});
    const auto pair = addRoute(w().flightData(), {{900, 16100}, {1000, 16100}}, QStringLiteral("Q"));
    const MyWayPointArray& wayPoints = five->wayPointArray();
    select({wayPoints[0], wayPoints[1], wayPoints[2], wayPoints[3]});
    EXPECT_FALSE(controller().validateAction("deleteSelection"));
    controller().deleteSelection(nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(w().takeJobs().empty());

    select({pair->firstWayPoint(), pair->lastWayPoint(), wayPoints[1], wayPoints[3]});
    const int steps = w().undoStepCount();
    // The delete key on the map reaches the controller through the command chain.
    w().view().setFocus();
    w().keyPress(Qt::Key_Delete);
    MapWindow::settle();
    const auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(dynamic_cast<MyRemoveRouteJob*>(jobs[0].get()));
    EXPECT_TRUE(dynamic_cast<MyRemoveWayPointJob*>(jobs[1].get()));
    EXPECT_EQ(w().undoStepCount(), steps + 1);
    EXPECT_EQ(w().flightData().routeArray().size(), 1u);
    EXPECT_EQ(five->wayPointArray().size(), 3u);
    EXPECT_TRUE(layer().selectedWayPointArray().empty());
    w().document().undoManager()->undo();
    EXPECT_EQ(w().flightData().routeArray().size(), 2u);
    EXPECT_EQ(five->wayPointArray().size(), 5u);
}

TEST_F(ControllerTest, SelectAllSelectsTheVisibleRoutes)
{
    const auto a = addRoute(w().flightData(), {{1000, 16000}, {1100, 16000}});
    const auto b = addRoute(w().flightData(), {{1000, 16100}, {1100, 16100}});
    b->setHidden(true);
    EXPECT_TRUE(controller().validateAction("selectAll"));
    w().view().setFocus();
    MyCommandRouter::sendAction("selectAll", nullptr);
    EXPECT_EQ(layer().selectedWayPointArray(), a->wayPointArray());
    EXPECT_FALSE(controller().validateAction("selectAll"));
}

// The status label counts the selection and the routes; the toolbar's fields show the one selected waypoint.
TEST_F(ControllerTest, LabelsAndToolbarFieldsFollowTheSelection)
{
    EXPECT_EQ(w().statusLabel->text(), MyLocalizedString(QStringLiteral("status-label-no-route")));
    const auto route = addRoute(w().flightData(), {{1000, 16000}, {1100, 16000}, {1200, 16000}});
    select({route->firstWayPoint()});
    EXPECT_EQ(w().statusLabel->text(),
              MyFormatWithObjects(QStringLiteral("%@, %@"), {MyLocalizedString(QStringLiteral("status-label-1-selected-point")),
                                                            MyLocalizedString(QStringLiteral("status-label-1-route"))}));
    EXPECT_EQ(w().toolbar->nameTextField()->text(), QStringLiteral("P0"));
    const auto* formatter = qobject_cast<const MyLatitudeFormatter*>(w().toolbar->latitudeTextField()->validator());
    EXPECT_EQ(w().toolbar->latitudeTextField()->text(), formatter->stringForObjectValue(route->firstWayPoint()->latitude()));
    EXPECT_FALSE(w().toolbar->longitudeTextField()->text().isEmpty());
    select({route->firstWayPoint(), route->lastWayPoint()});
    EXPECT_EQ(w().statusLabel->text(),
              MyFormatWithObjects(QStringLiteral("%@, %@"),
                                  {MyFormatWithObjects(MyLocalizedString(QStringLiteral("status-label-n-selected-point")),
                                                       {QStringLiteral("2")}),
                                   MyLocalizedString(QStringLiteral("status-label-1-route"))}));
    EXPECT_TRUE(w().toolbar->nameTextField()->text().isEmpty());
    EXPECT_TRUE(w().toolbar->latitudeTextField()->text().isEmpty());
    EXPECT_FALSE(controller().validateAction("actionNameChanged"));
    EXPECT_FALSE(controller().validateToolbarItem(w().toolbar->latitudeToolbarItem()));
    select({route->lastWayPoint()});
    EXPECT_TRUE(controller().validateToolbarItem(w().toolbar->nameToolbarItem()));
}

// Edits of the toolbar's fields become jobs on the selected waypoint; text that is no angle changes nothing.
TEST_F(ControllerTest, ToolbarFieldEditsRunJobs)
{
    const auto route = addRoute(w().flightData(), {{1000, 16000}, {1100, 16000}});
    const std::shared_ptr<MyWayPoint> wayPoint = route->firstWayPoint();
    select({wayPoint});
    QLineEdit* name = w().toolbar->nameTextField();
    name->setText(QStringLiteral("Alpha"));
    controller().actionNameChanged(name);
    EXPECT_EQ(wayPoint->name(), QStringLiteral("Alpha"));
    controller().actionNameChanged(name); // unchanged: no job
    auto jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(dynamic_cast<MyRenameWayPointJob*>(jobs[0].get()));

    QLineEdit* latitude = w().toolbar->latitudeTextField();
    const auto* formatter = qobject_cast<const MyLatitudeFormatter*>(latitude->validator());
    const double newLatitude = latitudeOfY(16050);
    latitude->setText(formatter->stringForObjectValue(newLatitude));
    QVariant expected;
    ASSERT_TRUE(formatter->getObjectValue(expected, latitude->text()));
    const double longitude = wayPoint->longitude();
    controller().actionLatitudeChanged(latitude);
    EXPECT_EQ(wayPoint->latitude(), expected.toDouble());
    EXPECT_EQ(wayPoint->longitude(), longitude);
    jobs = w().takeJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]->actionKey(), QStringLiteral("action-name-change-latitude"));

    latitude->setText(QStringLiteral("north"));
    controller().actionLatitudeChanged(latitude);
    EXPECT_TRUE(w().takeJobs().empty());
    EXPECT_EQ(latitude->text(), formatter->stringForObjectValue(wayPoint->latitude()));
}

// A latitude beyond 90° or a longitude beyond 180°, typed in the toolbar and ended with Return, Enter or Tab,
// moves nothing: after Return or Enter the field keeps the text for the pilot to correct, after Tab (the keyboard
// gone to the next field) it shows the waypoint again; no job runs and the document stays as it was. A text
// within range, typed the same way, does move the waypoint.
TEST_F(ControllerTest, ToolbarFieldRefusesImpossibleCoordinates)
{
    const auto route = addRoute(w().flightData(), {{1000, 16000}, {1100, 16000}});
    const std::shared_ptr<MyWayPoint> wayPoint = route->firstWayPoint();
    select({wayPoint});
    const double latitude = wayPoint->latitude();
    const double longitude = wayPoint->longitude();
    const int undoSteps = w().undoStepCount();
    ASSERT_FALSE(w().document().isDocumentEdited());

    auto type = [this](QLineEdit* field, const QString& text, Qt::Key key) {
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, key);
        w().settle();
    };
    struct Case {
        QLineEdit* field;
        const char* text;
        Qt::Key key;
    };
    const Case cases[] = {
        {w().toolbar->latitudeTextField(), "N 99 00 00", Qt::Key_Return},
        {w().toolbar->latitudeTextField(), "S 90 00 01", Qt::Key_Enter},
        {w().toolbar->latitudeTextField(), "N 45 75 00", Qt::Key_Tab},
        {w().toolbar->longitudeTextField(), "E 200 00 00", Qt::Key_Return},
        {w().toolbar->longitudeTextField(), "W 180 00 00.01", Qt::Key_Tab},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text).replace(QLatin1Char('.'), QLocale().decimalPoint());
        SCOPED_TRACE(text.toStdString());
        type(c.field, text, c.key);
        const auto* formatter = qobject_cast<const MyLatitudeFormatter*>(c.field->validator());
        EXPECT_EQ(c.field->text(), c.key == Qt::Key_Tab ? formatter->stringForObjectValue(formatter->isLongitude() ? longitude : latitude)
                                                        : text);
        EXPECT_EQ(wayPoint->latitude(), latitude);
        EXPECT_EQ(wayPoint->longitude(), longitude);
        EXPECT_TRUE(w().takeJobs().empty());
        EXPECT_EQ(w().undoStepCount(), undoSteps);
        EXPECT_FALSE(w().document().isDocumentEdited());
        select({wayPoint}); // the fields show the waypoint again
    }

    const auto* formatter = qobject_cast<const MyLatitudeFormatter*>(w().toolbar->latitudeTextField()->validator());
    type(w().toolbar->latitudeTextField(), formatter->stringForObjectValue(latitudeOfY(16050)), Qt::Key_Return);
    EXPECT_NEAR(wayPoint->latitude(), latitudeOfY(16050), 1e-6);
    EXPECT_EQ(w().takeJobs().size(), 1u);
}

// A job that the mouse did not make is followed by a new look under the mouse: the waypoint moved there by the
// latitude field is picked at once.
TEST_F(ControllerTest, JobFromElsewhereReEvaluatesTheHover)
{
    const auto route = addRoute(w().flightData(), {{1000, 16000}, {1000, 15850}});
    const std::shared_ptr<MyWayPoint> wayPoint = route->firstWayPoint();
    w().hover({1000, 16100});
    MyAutoModeController& tool = *controller().autoModeController();
    EXPECT_NE(tool.currentInteraction(), tool.insertMoveWayPointInteraction());
    select({wayPoint});
    QLineEdit* latitude = w().toolbar->latitudeTextField();
    latitude->setText(qobject_cast<const MyLatitudeFormatter*>(latitude->validator())->stringForObjectValue(latitudeOfY(16100)));
    controller().actionLatitudeChanged(latitude);
    EXPECT_EQ(tool.currentInteraction(), tool.insertMoveWayPointInteraction());
}

// Going to a waypoint scrolls to it and selects it alone; a waypoint off the chart beeps.
TEST_F(ControllerTest, GotoWayPoint)
{
    const auto route = addRoute(w().flightData(), {{1000, 16000}, {3000, 17500}});
    auto gotoItem = item("actionGoto");
    appDelegate.gotoItems[gotoItem.get()] = route->lastWayPoint();
    controller().actionGoto(gotoItem.get());
    EXPECT_NEAR(centerPoint().x(), 3000, 1);
    EXPECT_NEAR(centerPoint().y(), 17500, 1);
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({route->lastWayPoint()}));

    const auto offChart = wayPointAt({-3000, 16000}, QStringLiteral("Far"));
    appDelegate.gotoItems[gotoItem.get()] = offChart;
    controller().actionGoto(gotoItem.get());
    EXPECT_EQ(beeps, 1);
    EXPECT_NEAR(centerPoint().x(), 3000, 1);
}

// The new-route sheet is run on the map's window; its route is appended, shown and selected.
TEST_F(ControllerTest, NewRouteFromTheSheet)
{
    controller().actionShowNewRouteWindow(nullptr);
    EXPECT_EQ(appDelegate.sheetCommands, QList<QByteArray>({"actionNewRoute"}));
    auto route = std::make_shared<MyRoute>();
    wayPointAt({2500, 16500}, QStringLiteral("From"))->addToRoute(*route);
    wayPointAt({2600, 16600}, QStringLiteral("To"))->addToRoute(*route);
    appDelegate.newRoute = route;
    controller().actionNewRoute(nullptr);
    ASSERT_EQ(w().flightData().routeArray().size(), 1u);
    EXPECT_EQ(w().flightData().routeArray()[0], route);
    EXPECT_EQ(w().takeJobs().at(0)->actionKey(), QStringLiteral("action-name-create-route"));
    EXPECT_NEAR(centerPoint().x(), 2500, 1);
    EXPECT_EQ(layer().selectedWayPointArray(), MyWayPointArray({route->firstWayPoint()}));
}

// The web map opens at the one selected waypoint with its name, or at the centre of the visible area. The
// label is escaped, so that a name cannot add to the query.
TEST_F(ControllerTest, WebMapOpensAtTheSelectionOrTheCentre)
{
    RecordingWorkspace workspace;
    controller().actionGoogleMap(nullptr);
    ASSERT_EQ(workspace.urls.size(), 1);
    double latitude = 0;
    double longitude = 0;
    controller().computeCenterLatitude(latitude, longitude);
    const QString center = QString::fromLatin1(QUrl::toPercentEncoding(MyLocalizedString(QStringLiteral("center-tag"))));
    EXPECT_EQ(QString::fromLatin1(workspace.urls[0].toEncoded()),
              MyCFormatQ("https://maps.google.com/?q=%.6f,%.6f(", latitude * 180 / std::numbers::pi,
                         longitude * 180 / std::numbers::pi)
                  + center + QStringLiteral(")&t=k"));

    const auto route = addRoute(w().flightData(), {{1000, 16000}, {1100, 16000}});
    route->firstWayPoint()->setName(QStringLiteral("Pré & Co)&t=m"));
    select({route->firstWayPoint()});
    controller().actionGoogleMap(nullptr);
    ASSERT_EQ(workspace.urls.size(), 2);
    const QUrl url = workspace.urls[1];
    EXPECT_EQ(url.query(QUrl::FullyEncoded),
              MyCFormatQ("q=%.6f,%.6f(Pr%%C3%%A9%%20%%26%%20Co%%29%%26t%%3Dm)&t=k",
                         route->firstWayPoint()->latitude() * 180 / std::numbers::pi,
                         route->firstWayPoint()->longitude() * 180 / std::numbers::pi));
    EXPECT_EQ(beeps, 0);

    // Without a browser, an alert gives the address instead of a beep.
    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installed(prompt);
    workspace.succeed = false;
    controller().actionGoogleMap(nullptr);
    EXPECT_EQ(beeps, 0);
    ASSERT_EQ(prompt.presentedErrors.size(), 1);
    EXPECT_TRUE(prompt.presentedErrors[0].localizedRecoverySuggestion.contains(workspace.urls[2].toDisplayString()));
}

// The tool items show the present tool; snapping's title says what the command will do.
TEST_F(ControllerTest, ToolAndSnappingItems)
{
    auto draw = item("actionActivateDrawTool");
    auto selection = item("actionActivateSelectionTool");
    controller().validateMenuItem(selection.get());
    EXPECT_TRUE(selection->isChecked());
    controller().validateMenuItem(draw.get());
    EXPECT_FALSE(draw->isChecked());
    controller().actionActivateDrawTool(nullptr);
    controller().validateMenuItem(draw.get());
    EXPECT_TRUE(draw->isChecked());

    auto snapping = item("actionToggleSnapping");
    EXPECT_TRUE(controller().isSnapEnabled());
    controller().validateMenuItem(snapping.get());
    EXPECT_EQ(snapping->text(), MyLocalizedString(QStringLiteral("menu-item-title-disable-snapping")));
    controller().actionToggleSnapping(snapping.get());
    controller().validateMenuItem(snapping.get());
    EXPECT_EQ(snapping->text(), MyLocalizedString(QStringLiteral("menu-item-title-enable-snapping")));
}

// The footer names what is under the mouse: a waypoint, a leg with its two ends, an airport of the atlas.
TEST_F(ControllerTest, FooterDescribesThePickResult)
{
    addRoute(w().flightData(), {{1000, 16000}, {1100, 16000}});
    w().hover({1000, 16003});
    EXPECT_TRUE(w().footerLabel->text().endsWith(QStringLiteral(" - P0"))) << w().footerLabel->text().toStdString();
    w().hover({1050, 16004});
    EXPECT_TRUE(w().footerLabel->text().endsWith(QStringLiteral(" - P0 -> P1")));
    w().hover(atlasAirportPoint + QPointF(2, 0));
    EXPECT_TRUE(w().footerLabel->text().endsWith(
        MyFormatWithObjects(QStringLiteral(" - %@ (%@)"),
                            {QStringLiteral("LFXA Short"), MyLocalizedString(QStringLiteral("status-label-airport-info"))})));
    EXPECT_TRUE(w().footerLabel->text().startsWith(MyLocalizedStringFromRadians(false, latitudeOfY(atlasAirportPoint.y()))));
}

// The document asks the pane which widget takes the keyboard before a save, and for the zoomed window frame.
TEST_F(ControllerTest, DocumentServices)
{
    w().document().setPreferredResponder(nullptr);
    controller().actionUpdatePreferredResponder(nullptr);
    EXPECT_EQ(w().document().preferredResponder(), &w().view());

    // The whole chart wants a window as much wider and taller as the chart is larger than the scroll area.
    const QRect window = w().view().window()->geometry();
    const QSize content = MyScrollViewAdditions::fullContentSize(w().view().enclosingScrollArea());
    w().document().setStandardFrame(QRect(window.topLeft(), QSize(8000, 6000)));
    controller().actionUpdateStandardFrame(nullptr);
    EXPECT_EQ(w().document().standardFrame(),
              QRect(window.topLeft(), window.size() + QSize(4000, 3000) - content));
}
