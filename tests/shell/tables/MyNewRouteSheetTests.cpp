#include "../ShellTestFixtures.h"
#include "MyAirportTableController.h"
#include "MyCommandRouter.h"
#include "MyFormTags.h"
#include "MyLog.h"
#include "MyNewRouteWindowController.h"
#include "MyRoute.h"
#include "MySettings.h"
#include "MyWayPoint.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// What the route table does when the sheet confirms: asks the sheet for its route.
class RouteReceiver : public QObject {
    Q_OBJECT
public:
    MyNewRouteWindowController* sheet = nullptr;
    std::shared_ptr<MyRoute> received;
    int calls = 0;
    Q_INVOKABLE void actionNewRoute(QObject*)
    {
        ++calls;
        received = sheet->freshNewRoute();
    }
};

class NewRouteSheetTest : public ::testing::Test {
protected:
    BeepCounter beeper;
    QWidget window;
    MyNewRouteWindowController sheet;
    RouteReceiver receiver;

    void SetUp() override
    {
        QSettings().clear();
        installAirports();
        receiver.sheet = &sheet;
        window.resize(800, 600);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        MyCommandRouter::insertResponder(&receiver, &window);
    }
    void TearDown() override { QSettings().clear(); }

    QTableView* departures() { return sheet.departureTableView(); }
    QTableView* destinations() { return sheet.destinationTableView(); }
    QStringList codes(QTableView* table)
    {
        QStringList list;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            list << table->model()->index(row, 0).data().toString();
        return list;
    }
    QString selectedCode(QTableView* table)
    {
        const QList<int> rows = selectedRows(table);
        return rows.size() == 1 ? table->model()->index(rows.first(), 0).data().toString() : QString();
    }
    // The shipped airport table, in place of the few aerodromes of the fixture.
    static bool loadShippedAirports()
    {
        MyAirportDatabase* database = MyAirportDatabase::sharedAirportDB();
        bool loaded = false;
        const QMetaObject::Connection connection = QObject::connect(
            database, &MyAirportDatabase::airportDatabaseLoadDidComplete, [&] { loaded = true; });
        database->requestLoad();
        const bool done = test::waitUntil([&] { return loaded; });
        QObject::disconnect(connection);
        return done;
    }
    // The aerodrome selected after each key of the text, typed in the table.
    QStringList selectionsWhileTyping(QTableView* table, const QString& text)
    {
        QStringList selections;
        for (const QChar key : text) {
            // QTest types Latin-1 only: a typographic quote comes as the key event of a keyboard that types it.
            if (key.unicode() > 0xff) {
                QTest::sendKeyEvent(QTest::Press, table, Qt::Key_unknown, QString(key), {});
                QTest::sendKeyEvent(QTest::Release, table, Qt::Key_unknown, QString(key), {});
            } else {
                QTest::keyClicks(table, QString(key));
            }
            selections << selectedCode(table);
        }
        return selections;
    }
    void openSheet()
    {
        sheet.beginSheetForWindow(&window, "actionNewRoute");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.window()));
    }
};

} // namespace

// France by default, sorted by name; the home aerodrome is the departure.
TEST_F(NewRouteSheetTest, OpensOnTheHomeCountryWithTheHomeAerodromeAsDeparture)
{
    openSheet();
    EXPECT_EQ(sheet.departureTableController()->filterButton()->currentIndex(), 1);
    EXPECT_EQ(codes(departures()), QStringList({"LFHU", "LFLP", "LFLB", "LFLS", "LFLG"}));
    EXPECT_EQ(departures()->model()->index(0, 1).data().toString(), "alpe d'Huez");
    EXPECT_EQ(selectedCode(departures()), "LFLG");
    EXPECT_TRUE(selectedRows(destinations()).isEmpty());
    EXPECT_FALSE(sheet.okButton()->isEnabled());
}

TEST_F(NewRouteSheetTest, HomeInSwitzerlandPresetsBothTables)
{
    MySettings::setString(QStringLiteral("HomeAirportCode"), QStringLiteral("LSGS"));
    openSheet();
    for (MyAirportTableController* table : {sheet.departureTableController(), sheet.destinationTableController()})
        EXPECT_EQ(table->filterButton()->currentIndex(), 3);
    EXPECT_EQ(codes(departures()), QStringList({"LSZB", "LSGG", "LSGS"}));
    EXPECT_EQ(selectedCode(departures()), "LSGS");
}

TEST_F(NewRouteSheetTest, HomeOfNoKnownCountryGivesFranceWithoutDeparture)
{
    MySettings::setString(QStringLiteral("HomeAirportCode"), QStringLiteral("KJFK"));
    MyLogCapture log;
    openSheet();
    EXPECT_EQ(sheet.departureTableController()->filterButton()->currentIndex(), 1);
    EXPECT_EQ(sheet.destinationTableController()->filterButton()->currentIndex(), 1);
    EXPECT_TRUE(selectedRows(departures()).isEmpty());
    EXPECT_EQ(log.count("-[MyAirportTableController presetFilter:] ignored unexpected airport code KJFK"), 2);
}

TEST_F(NewRouteSheetTest, FilterPopUpChoosesTheCountry)
{
    openSheet();
    QComboBox* filter = sheet.destinationTableController()->filterButton();
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Home);
    EXPECT_EQ(codes(destinations()), QStringList({"EBBR"}));
    QTest::keyClick(filter, Qt::Key_Down);
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(codes(destinations()), QStringList({"ELLX"}));
    EXPECT_EQ(sheet.destinationTableController()->indexForAirportCode(QStringLiteral("ELLX")), 0);
    EXPECT_EQ(sheet.destinationTableController()->indexForAirportCode(QStringLiteral("LFLG")), -1);
}

// A click on a column title sorts again; the selected aerodrome stays selected in its new row, so that the
// departure chosen never changes under the user's eyes, and the OK button stays as it was.
TEST_F(NewRouteSheetTest, SortingKeepsTheSelectedAerodrome)
{
    openSheet();
    clickRow(destinations(), 3); // Grenoble, LFLS
    EXPECT_EQ(selectedCode(destinations()), "LFLS");
    ASSERT_EQ(selectedCode(departures()), "LFLG");
    EXPECT_TRUE(sheet.okButton()->isEnabled());

    QHeaderView* header = departures()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(codes(departures()), QStringList({"LFHU", "LFLB", "LFLG", "LFLP", "LFLS"}));
    EXPECT_EQ(selectedRows(departures()), QList<int>({2}));
    EXPECT_EQ(selectedCode(departures()), "LFLG");
    EXPECT_TRUE(sheet.okButton()->isEnabled());

    // Again: the other way round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(codes(departures()), QStringList({"LFLS", "LFLP", "LFLG", "LFLB", "LFHU"}));
    clickRow(departures(), 1); // Annecy, LFLP
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(selectedCode(departures()), "LFLP");
    EXPECT_EQ(selectedCode(destinations()), "LFLS") << "the other table keeps its own";
    EXPECT_TRUE(sheet.okButton()->isEnabled());
    EXPECT_EQ(sheet.departureTableController()->sortDescriptors(),
              QList<MyAirportSortDescriptor>({{1, true}, {0, false}}));
}

// Tab and Shift+Tab go from control to control of the sheet, leaving the chosen aerodromes as they are.
TEST_F(NewRouteSheetTest, TabAndBacktabMoveBetweenTheSheetsControls)
{
    openSheet();
    clickRow(destinations(), 1); // Annecy: Create Route is enabled, so it takes the keyboard too
    clickRow(departures(), 4);   // Le Versoud, the home aerodrome, already chosen
    QComboBox* destinationFilter = sheet.destinationTableController()->filterButton();
    const QList<QWidget*> forward {destinationFilter, destinations(), sheet.okButton()};
    for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    const QList<QWidget*> backward {destinations(), destinationFilter, departures()};
    for (QWidget* expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    EXPECT_EQ(selectedCode(departures()), "LFLG");
    EXPECT_EQ(selectedCode(destinations()), "LFLP");
}

// Without the mouse: a code typed in each table, Tab to the button, Space.
TEST_F(NewRouteSheetTest, TheKeyboardAloneMakesTheRoute)
{
    TypedWordsAreOneSearch oneSearch;
    openSheet();
    ASSERT_EQ(QApplication::focusWidget(), departures()) << "the keyboard starts in the departure table";
    QTest::keyClicks(departures(), QStringLiteral("LFLS"));
    for (int tab = 0; tab < 2; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), destinations());
    QTest::keyClicks(destinations(), QStringLiteral("LFLB"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sheet.okButton());
    QTest::keyClick(sheet.okButton(), Qt::Key_Space);
    ASSERT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.received->firstWayPoint()->name(), "Grenoble");
    EXPECT_EQ(receiver.received->lastWayPoint()->name(), "Chambéry");
}

// Typing finds an aerodrome by its code, or else by the start of its name (case, accents, ligatures and the
// apostrophe's shape aside: ’, ‘ and ʼ are the typewriter's '), whichever column is current; the current column
// stays. Codes come first at every key, not only once the code is whole: the first "L" of a code goes to the next
// code, never to a name beginning with L (Le Versoud). A key that finds nothing leaves the selection where it was:
// the names that only the folding finds are found at a key where another row was selected before.
TEST_F(NewRouteSheetTest, TypingACodeOrANameFindsTheAerodromeInEitherColumn)
{
    installAirports({{"LFOL", "L’Aigle-Saint-Michel", 48.7585, 0.6566},
                     {"LF02", "Œuilly", 49.4310, 3.7150},
                     {"LFBX", "Périgueux Bassillac", 45.1981, 0.8156},
                     {"LFAG", "Péronne Saint-Quentin", 49.8689, 3.0296},
                     {"LFEC", "Île de Ré", 46.2050, -1.5197},
                     {"LFEY", "Île dʼYeu", 46.7186, -2.3911}});
    TypedWordsAreOneSearch oneSearch;
    const struct {
        int column;
        const char* typed;
        QStringList found; // after each key
    } cases[] = {
        {1, "LFLP", {"LFLP", "LFLP", "LFLP", "LFLP"}},
        {1, "lflb", {"LFLP", "LFLP", "LFLP", "LFLB"}},
        {0, "LFLS", {"LFLP", "LFLP", "LFLP", "LFLS"}},
        {0, "Gren", {"LFLS", "LFLS", "LFLS", "LFLS"}},
        {1, "annecy", {"LFLP", "LFLP", "LFLP", "LFLP", "LFLP", "LFLP"}},
        {0, "chambery", {"LFLB", "LFLB", "LFLB", "LFLB", "LFLB", "LFLB", "LFLB", "LFLB"}},
        {1, "zulu", {"LFHU", "LFHU", "LFHU", "LFHU"}},
        {0, "peron", {"LFBX", "LFBX", "LFBX", "LFAG", "LFAG"}},
        {1, "oe", {"LF02", "LF02"}},
        {0, "l'aigle", {"LFLP", "LFOL", "LFOL", "LFOL", "LFOL", "LFOL", "LFOL"}},
        {1, "l‘aigle", {"LFLP", "LFOL", "LFOL", "LFOL", "LFOL", "LFOL", "LFOL"}},
        {0, "ile d'y", {"LFEC", "LFEC", "LFEC", "LFEC", "LFEC", "LFEY", "LFEY"}},
        {0, "lʼaigle", {"LFLP", "LFOL", "LFOL", "LFOL", "LFOL", "LFOL", "LFOL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MyNewRouteWindowController caseSheet;
        caseSheet.beginSheetForWindow(&window, "actionNewRoute");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(caseSheet.window()));
        QTableView* table = caseSheet.destinationTableView();
        clickRow(table, 0, {}, c.column); // alpe d'Huez, LFHU
        EXPECT_EQ(selectionsWhileTyping(table, QString::fromUtf8(c.typed)), c.found);
        EXPECT_EQ(table->currentIndex().column(), c.column);
        caseSheet.actionCancel(nullptr);
    }
}

// In the shipped table, "LFLG" typed in the name column is Grenoble Le Versoud, and no letter of it stops on a
// name: not on L'Aigle after the "L", nor after it on the codes that follow L'Aigle by name.
TEST_F(NewRouteSheetTest, ACodeTypedInTheNameColumnOfTheShippedTableFindsItsAerodrome)
{
    ASSERT_TRUE(loadShippedAirports());
    TypedWordsAreOneSearch oneSearch;
    openSheet();
    clickRow(destinations(), 0, {}, 1);
    // Agen, the row after the one clicked; Annecy, the first code beginning with LFL from there on by name.
    EXPECT_EQ(selectionsWhileTyping(destinations(), QStringLiteral("LFLG")),
              QStringList({"LFBA", "LFBA", "LFLP", "LFLG"}));
}

// Names come in the French order, whatever the user's language: accents are second to the letters, so Épinal is
// among the E's, not at the end of the list, and Mâcon before Muret.
TEST_F(NewRouteSheetTest, TheShippedTableListsTheNamesInTheFrenchOrder)
{
    ASSERT_TRUE(loadShippedAirports());
    openSheet();
    const QStringList listed = codes(departures());
    const auto before = [&](const char* earlier, const char* later) {
        const qsizetype first = listed.indexOf(QString::fromLatin1(earlier));
        const qsizetype second = listed.indexOf(QString::fromLatin1(later));
        return first >= 0 && second >= 0 && first < second;
    };
    EXPECT_TRUE(before("LFSE", "LFAS")) << "Épinal Dogneville before Falaise";
    EXPECT_TRUE(before("LFLM", "LFBR")) << "Mâcon-Charnay before Muret";
}

// The route between two aerodromes: waypoints named after them, the log's texts in both directions.
TEST_F(NewRouteSheetTest, ConfirmingSendsTheCommandAndTheRouteJoinsTheTwoAerodromes)
{
    openSheet();
    clickRow(destinations(), 1); // Annecy
    ASSERT_TRUE(sheet.okButton()->isEnabled());
    QTest::mouseClick(sheet.okButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.window()->isVisible());
    ASSERT_EQ(receiver.calls, 1);
    const std::shared_ptr<MyRoute> route = receiver.received;
    ASSERT_TRUE(route);
    ASSERT_EQ(route->wayPointArray().size(), 2u);
    EXPECT_EQ(route->firstWayPoint()->name(), "Le Versoud");
    EXPECT_EQ(route->lastWayPoint()->name(), "Annecy");
    EXPECT_DOUBLE_EQ(route->lastWayPoint()->latitude(), radians(45.9308));
    EXPECT_DOUBLE_EQ(route->lastWayPoint()->longitude(), radians(6.1064));
    EXPECT_EQ(route->forwardDictionary().value(MyTagDepartureName), "Le Versoud (LFLG)");
    EXPECT_EQ(route->forwardDictionary().value(MyTagDestinationName), "Annecy (LFLP)");
    EXPECT_EQ(route->backwardDictionary().value(MyTagDepartureName), "Annecy (LFLP)");
    EXPECT_EQ(route->backwardDictionary().value(MyTagDestinationName), "Le Versoud (LFLG)");
    EXPECT_EQ(route->associatedDocuments(), 15u);
    EXPECT_EQ(route->colorIndex(), 0u);
    EXPECT_FALSE(route->isHidden());

    // The sheet comes back as the user left it.
    openSheet();
    EXPECT_EQ(selectedCode(destinations()), "LFLP");
    EXPECT_EQ(selectedCode(departures()), "LFLG");
}

TEST_F(NewRouteSheetTest, DoubleClicksAndCancel)
{
    openSheet();
    // The same aerodrome twice: no OK, and a double click beeps.
    QTest::mouseClick(destinations()->viewport(), Qt::LeftButton, {}, cellCenter(destinations(), 4));
    QTest::mouseDClick(destinations()->viewport(), Qt::LeftButton, {}, cellCenter(destinations(), 4));
    EXPECT_EQ(selectedCode(destinations()), "LFLG");
    EXPECT_FALSE(sheet.okButton()->isEnabled());
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_TRUE(sheet.window()->isVisible());

    // Cancel (here Escape) sends nothing.
    QTest::keyClick(sheet.window(), Qt::Key_Escape);
    EXPECT_FALSE(sheet.window()->isVisible());
    EXPECT_EQ(receiver.calls, 0);

    // A double click on a valid choice confirms.
    openSheet();
    QTest::mouseClick(destinations()->viewport(), Qt::LeftButton, {}, cellCenter(destinations(), 2));
    QTest::mouseDClick(destinations()->viewport(), Qt::LeftButton, {}, cellCenter(destinations(), 2));
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.received->lastWayPoint()->name(), "Chambéry");
}

TEST_F(NewRouteSheetTest, ConfirmingWithoutReceiverBeepsAndLogs)
{
    MyCommandRouter::removeResponder(&receiver);
    openSheet();
    clickRow(destinations(), 1);
    MyLogCapture log;
    QTest::mouseClick(sheet.okButton(), Qt::LeftButton);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(log.count("failed to send action"), 1);
}

// The shipped table holds the aerodromes of the four countries: a home aerodrome in any of them presets both filters
// to its country and is the departure; one of a known country that the table lacks leaves no departure.
TEST_F(NewRouteSheetTest, EachCountryOfTheShippedTableListsItsAerodromesAndTakesAHomeAerodrome)
{
    ASSERT_TRUE(loadShippedAirports());
    MyAirportDatabase* database = MyAirportDatabase::sharedAirportDB();

    const struct {
        const char* home;
        int filter;
        const char* prefix;
        int fewest; // rows of the country at least
        bool selected;
    } cases[] = {
        {"EBBR", 0, "EB", 30, true}, {"LFLG", 1, "LF", 400, true}, {"ELLX", 2, "EL", 3, true},
        {"LSGS", 3, "LS", 50, true}, {"EBZZ", 0, "EB", 30, false},
        {"LSXB", 3, "LS", 50, false}, // the heliport of Balzers: the table holds no heliport
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        MySettings::setString(QStringLiteral("HomeAirportCode"), QString::fromLatin1(c.home));
        MyNewRouteWindowController countrySheet;
        countrySheet.beginSheetForWindow(&window, "actionNewRoute");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(countrySheet.window()));
        for (MyAirportTableController* table :
             {countrySheet.departureTableController(), countrySheet.destinationTableController()})
            EXPECT_EQ(table->filterButton()->currentIndex(), c.filter);
        const QStringList listed = codes(countrySheet.departureTableView());
        EXPECT_GE(listed.size(), c.fewest);
        for (const QString& code : listed)
            EXPECT_TRUE(code.startsWith(QLatin1String(c.prefix))) << code.toStdString();
        EXPECT_EQ(selectedCode(countrySheet.departureTableView()), c.selected ? QString::fromLatin1(c.home) : QString());
        countrySheet.actionCancel(nullptr);
    }

    // Every aerodrome is under the filter of its prefix, and only there.
    const auto records = database->recordArray();
    MyNewRouteWindowController anySheet;
    anySheet.beginSheetForWindow(&window, "actionNewRoute");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(anySheet.window()));
    QComboBox* filter = anySheet.destinationTableController()->filterButton();
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Home);
    qsizetype listedInAll = 0;
    for (int index = 0; index < 4; ++index) {
        if (index > 0)
            QTest::keyClick(filter, Qt::Key_Down);
        ASSERT_EQ(filter->currentIndex(), index);
        listedInAll += codes(anySheet.destinationTableView()).size();
    }
    EXPECT_EQ(listedInAll, qsizetype(records->size()));
    anySheet.actionCancel(nullptr);
}

TEST(MyAirportTableController, NoAirportTableGivesAnEmptyTable)
{
    MyAirportTableController controller;
    MyLogCapture log;
    EXPECT_EQ(controller.numberOfRows(), 0);
    EXPECT_EQ(controller.airportRecordAtIndex(0), nullptr);
    EXPECT_EQ(log.count("_airportRecordArray is nil"), 2);
}

#include "MyNewRouteSheetTests.moc"
