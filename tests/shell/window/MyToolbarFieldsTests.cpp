// The toolbar's name, latitude and longitude fields of a document window showing the built-in map, driven as the
// pilot does: a click in the field, typing, then Return, Escape, a menu of the bar or a click elsewhere.
#include "../ShellTestFixtures.h"
#include "../menus/ApplicationDocumentTest.h"
#include "../menus/MenuBarChoice.h"
#include "MyCoordinateFormatter.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFlightData.h"
#include "MyFlightDataLayer.h"
#include "MyLocalizedString.h"
#include "MyMapDatabase.h"
#include "MyMapEntry.h"
#include "MyMapViewControllerV2.h"
#include "MyMapViewV2.h"
#include "MyNewRouteWindowController.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyOutlineViewModel.h"
#include "MyRefusalNote.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>

using namespace shelltest;

namespace {

class ToolbarFieldsTest : public ApplicationDocumentTest {
protected:
    static void SetUpTestSuite()
    {
        installAirports();
        mountBuiltinMap();
    }

    std::shared_ptr<MyRoute> route;

    // A window on the built-in map with one route; the map has the keyboard.
    void openWindowWithRoute()
    {
        route = makeRoute({"LFLG", "Voreppe", "LFLS"});
        route->addToFlightData(*document->flightData());
        ASSERT_NO_FATAL_FAILURE(openWindow());
        ASSERT_TRUE(QTest::qWaitFor([this] { return map()->mapView()->hasFocus(); }));
    }
    // The waypoint selected alone, its fields enabled and showing it.
    void selectWayPoint(const std::shared_ptr<MyWayPoint>& wayPoint)
    {
        map()->gotoWayPoint(wayPoint, true);
        contents->validateToolbarItems();
        ASSERT_TRUE(toolbar()->nameTextField()->isEnabled());
        ASSERT_EQ(toolbar()->nameTextField()->text(), wayPoint->name());
    }

    MyMapViewControllerV2* map() const { return contents->mapViewController(); }
    MyToolbar* toolbar() const { return document->toolbar(); }
    int undoSteps() const { return document->undoManager()->stack()->count(); }
    QLineEdit* field(int index) const
    {
        return index == 0 ? toolbar()->nameTextField()
                           : index == 1 ? toolbar()->latitudeTextField() : toolbar()->longitudeTextField();
    }
    // What the field shows for the waypoint.
    static QString shown(QLineEdit* field, const MyWayPoint& wayPoint)
    {
        const auto* formatter = qobject_cast<const MyLatitudeFormatter*>(field->validator());
        if (!formatter)
            return wayPoint.name();
        return formatter->stringForObjectValue(formatter->isLongitude() ? wayPoint.longitude() : wayPoint.latitude());
    }
    // A click in the field, everything in it selected, the text typed over it.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        ASSERT_EQ(field->text(), text);
    }
    // The keyboard goes to another control: the source list, with a click on its row already selected.
    void clickSourceList()
    {
        ASSERT_NO_FATAL_FAILURE(clickSourceListRow(contents->outlineViewController()->builtinMapItem()));
        MyOutlineView* outline = contents->outlineView();
        ASSERT_TRUE(QTest::qWaitFor([outline] { return outline->hasFocus(); }));
    }
    void reactivateWindow()
    {
        giveBackTheActivation(window);
        ASSERT_EQ(QApplication::activeWindow(), window);
    }
    // Typed in a coordinate field: the locale's decimal separator.
    static QString localized(const char* text)
    {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
};

struct Edit {
    int field; // 0 name, 1 latitude, 2 longitude
    const char* text;
};

} // namespace

// A menu of the bar opened while a value is being typed, and closed with Escape, commits nothing: the waypoint
// stays and no undo step is added. A change of the document meanwhile enters the typing first, as a step of its
// own before the change's; Return then enters nothing more.
TEST_F(ToolbarFieldsTest, OpeningAMenuCommitsNothing)
{
    openWindowWithRoute();
    const std::shared_ptr<MyWayPoint> wayPoint = route->wayPointArray()[1];
    const std::shared_ptr<MyWayPoint> other = route->lastWayPoint();
    const Edit edits[] = {{0, "Saint-Jean"}, {1, "N 47 55 00"}, {2, "E 006 30 30.5"}};
    for (const Edit& edit : edits) {
        QLineEdit* typed = field(edit.field);
        const QString text = edit.field == 0 ? QString::fromLatin1(edit.text) : localized(edit.text);
        SCOPED_TRACE(text.toStdString());
        selectWayPoint(wayPoint);
        const QString name = wayPoint->name();
        const double latitude = wayPoint->latitude();
        const double longitude = wayPoint->longitude();
        const int steps = undoSteps();
        typeInto(typed, text);

        for (const char* menuKey : {"menu-edit", "menu-route"}) {
            QMenu* menu = menuBarMenu(window, menuKey);
            ASSERT_TRUE(menu) << menuKey;
            openFromMenuBar(window, menu);
            QTest::keyClick(menu, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
            QApplication::processEvents();
        }
        ASSERT_NO_FATAL_FAILURE(reactivateWindow());
        EXPECT_EQ(wayPoint->name(), name);
        EXPECT_EQ(wayPoint->latitude(), latitude);
        EXPECT_EQ(wayPoint->longitude(), longitude);
        EXPECT_EQ(undoSteps(), steps);

        // Another waypoint renamed meanwhile (as from the route table): the typing is entered first.
        auto rename = std::make_shared<MyRenameWayPointJob>();
        rename->setActionKey(QStringLiteral("action-name-rename-waypoint"));
        rename->setWayPoint(other);
        rename->setNewName(other->name() + QStringLiteral("-2"));
        document->runJob(rename);
        QApplication::processEvents(); // the rename's undo step closes, as after any event of the user
        EXPECT_EQ(undoSteps(), steps + 2) << "the field's change, then the rename";
        if (edit.field == 0)
            EXPECT_EQ(wayPoint->name(), text);
        else
            EXPECT_NE(edit.field == 1 ? wayPoint->latitude() : wayPoint->longitude(),
                      edit.field == 1 ? latitude : longitude);
        EXPECT_EQ(typed->text(), shown(typed, *wayPoint));

        QTest::mouseClick(typed, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([typed] { return typed->hasFocus(); }));
        QTest::keyClick(typed, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return map()->mapView()->hasFocus(); })) << "Return gives the map the keyboard";
        EXPECT_EQ(undoSteps(), steps + 2) << "the value shown, entered again, is no change";
        EXPECT_EQ(typed->text(), shown(typed, *wayPoint));
    }
}

// However the one waypoint is selected (Route > Go To, a route created with the new-route sheet), the fields are
// enabled at once: one click gives the caret and the next key types in the field.
TEST_F(ToolbarFieldsTest, FieldsAreEnabledWhenAWayPointIsSelectedFromAMenuOrASheet)
{
    openWindowWithRoute();
    ASSERT_FALSE(toolbar()->latitudeTextField()->isEnabled()) << "nothing selected yet";
    const auto clickAndType = [this](const std::shared_ptr<MyWayPoint>& wayPoint) {
        ASSERT_EQ(contents->statusLabel()->text().contains(MyLocalizedString(QStringLiteral("status-label-1-selected-point"))),
                  true);
        for (int index = 0; index < 3; ++index) {
            QLineEdit* edited = field(index);
            SCOPED_TRACE(index);
            EXPECT_TRUE(edited->isEnabled());
            EXPECT_EQ(edited->text(), shown(edited, *wayPoint));
            QTest::mouseClick(edited, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([edited] { return edited->hasFocus(); }));
            QTest::keyClick(edited, Qt::Key_End);
            QTest::keyClick(edited, Qt::Key_Z);
            EXPECT_EQ(edited->text(), shown(edited, *wayPoint) + QStringLiteral("z"));
            QTest::keyClick(edited, Qt::Key_Escape);
        }
    };

    // Route > Go To > Voreppe.
    QMenu* routeMenu = menuBarMenu(window, "menu-route");
    QMenu* gotoMenu = delegate->applicationMenus().gotoMenu;
    ASSERT_TRUE(routeMenu && gotoMenu);
    openFromMenuBar(window, routeMenu);
    QTest::mouseClick(routeMenu, Qt::LeftButton, {}, routeMenu->actionGeometry(gotoMenu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([gotoMenu] { return gotoMenu->isVisible(); }));
    QAction* voreppe = gotoMenu->actions().value(1);
    ASSERT_TRUE(voreppe && voreppe->text() == QStringLiteral("Voreppe"));
    QTest::mouseClick(gotoMenu, Qt::LeftButton, {}, gotoMenu->actionGeometry(voreppe).center());
    ASSERT_TRUE(QTest::qWaitFor([routeMenu] { return !routeMenu->isVisible(); }));
    ASSERT_NO_FATAL_FAILURE(reactivateWindow());
    ASSERT_EQ(map()->flightDataLayer()->selectedWayPointArray(), MyWayPointArray({route->wayPointArray()[1]}));
    clickAndType(route->wayPointArray()[1]);

    // Route > New Route…, confirmed: the new route's departure is selected.
    ASSERT_TRUE(chooseFromMenuBar(window, routeMenu, commandItem(routeMenu, "actionShowNewRouteWindow")));
    MyNewRouteWindowController* sheet = contents->newRouteWindowController();
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->window()->isVisible(); }));
    QApplication::setActiveWindow(sheet->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet->window()));
    QTableView* destinations = sheet->destinationTableView();
    const int grenoble = rowShowing(destinations, QStringLiteral("LFLS"));
    ASSERT_GE(grenoble, 0);
    clickRow(destinations, grenoble);
    ASSERT_TRUE(sheet->okButton()->isEnabled());
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->window()->isVisible(); }));
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(document->flightData()->routeArray().size(), 2);
    const std::shared_ptr<MyWayPoint> departure = document->flightData()->routeArray().back()->firstWayPoint();
    ASSERT_EQ(map()->flightDataLayer()->selectedWayPointArray(), MyWayPointArray({departure}));
    clickAndType(departure);
}

// Escape puts the waypoint's value back; the keyboard going elsewhere then commits nothing.
TEST_F(ToolbarFieldsTest, EscapePutsTheWayPointsValueBack)
{
    openWindowWithRoute();
    const std::shared_ptr<MyWayPoint> wayPoint = route->firstWayPoint();
    const Edit edits[] = {{0, "Grenoble"}, {1, "N 44 00 00"}, {2, "W 001 00 00"}, {1, "N 95"}};
    for (const Edit& edit : edits) {
        QLineEdit* typed = field(edit.field);
        SCOPED_TRACE(edit.text);
        selectWayPoint(wayPoint);
        const QString before = typed->text();
        const int steps = undoSteps();
        typeInto(typed, localized(edit.text));
        QTest::keyClick(typed, Qt::Key_Escape);
        EXPECT_EQ(typed->text(), before);
        clickSourceList();
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(typed->text(), shown(typed, *wayPoint));
        EXPECT_EQ(wayPoint->name(), QStringLiteral("LFLG"));
    }
}

// A coordinate that is refused on Return says so next to its field and stays there to be corrected; once the
// keyboard leaves the field, the field shows the waypoint's value again.
TEST_F(ToolbarFieldsTest, ARefusedCoordinateIsToldAndGivesWayWhenTheKeyboardLeaves)
{
    openWindowWithRoute();
    const std::shared_ptr<MyWayPoint> wayPoint = route->firstWayPoint();
    const struct {
        int field;
        const char* text;
        const char* messageKey;
    } cases[] = {
        {1, "N 95 00 00", "toolbar-field-refused-latitude"},
        {2, "E 200 00 00", "toolbar-field-refused-longitude"},
        {1, "N 45 61 00", "toolbar-field-refused-latitude"},
    };
    for (const auto& c : cases) {
        QLineEdit* typed = field(c.field);
        SCOPED_TRACE(c.text);
        selectWayPoint(wayPoint);
        const double latitude = wayPoint->latitude();
        const double longitude = wayPoint->longitude();
        const int steps = undoSteps();
        typeInto(typed, QString::fromLatin1(c.text));
        QTest::keyClick(typed, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(MyRefusalNote::shownText(window), MyLocalizedString(QString::fromLatin1(c.messageKey)));
        EXPECT_EQ(typed->text(), QString::fromLatin1(c.text)) << "kept to be corrected";
        EXPECT_TRUE(typed->hasFocus());

        clickSourceList();
        EXPECT_EQ(typed->text(), shown(typed, *wayPoint));
        EXPECT_EQ(wayPoint->latitude(), latitude);
        EXPECT_EQ(wayPoint->longitude(), longitude);
        EXPECT_EQ(undoSteps(), steps);
    }
}

// A selection made with no click nor key anywhere (the map selecting for itself) enables the fields at once.
TEST_F(ToolbarFieldsTest, FieldsFollowASelectionMadeWithoutAClickOrAKey)
{
    openWindowWithRoute();
    QCoreApplication::processEvents();
    ASSERT_FALSE(toolbar()->latitudeTextField()->isEnabled()) << "nothing selected yet";
    map()->gotoWayPoint(route->wayPointArray()[1], true);
    EXPECT_TRUE(QTest::qWaitFor([this] { return toolbar()->latitudeTextField()->isEnabled(); }));
    EXPECT_EQ(toolbar()->nameTextField()->text(), QStringLiteral("Voreppe"));
}

