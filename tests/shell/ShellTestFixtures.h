#pragma once
// What the shell's window tests share: routes of named waypoints, the built-in map mounted, a stand-in for the
// application delegate's services, a beep counter, clicks on table rows with real mouse events, and words typed as
// one search.
#include "MyAirportDatabase.h"
#include "MyAppDel.h"
#include "MyBeep.h"
#include "MyMapDatabase.h"
#include "MyMapEntry.h"
#include "MyRoute.h"
#include "MyWayPoint.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHash>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <ostream>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace shelltest {

// A route through named waypoints, one degree apart along a parallel.
inline std::shared_ptr<MyRoute> makeRoute(const QStringList& names, double latitudeDegrees = 45.0)
{
    auto route = std::make_shared<MyRoute>();
    double longitude = 5.0;
    for (const QString& name : names) {
        auto wayPoint = std::make_shared<MyWayPoint>(name, latitudeDegrees * std::numbers::pi / 180,
                                                     longitude * std::numbers::pi / 180);
        wayPoint->addToRoute(*route);
        longitude += 1.0;
    }
    return route;
}

inline double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The built-in aerodrome map, mounted once for the tests whose document windows show it.
inline void mountBuiltinMap()
{
    const std::shared_ptr<MyMapEntry> builtin = MyMapDatabase::sharedMapDatabase().builtinMapEntry();
    builtin->mount(true);
    ASSERT_TRUE(QTest::qWaitFor([&builtin] { return builtin->mountState() == MyMountStateMounted; }));
    ASSERT_TRUE(builtin->lastMountOK());
}

struct AerodromeAt {
    const char* code;
    const char* shortName;
    double latitude; // degrees
    double longitude;
};

// A few aerodromes of four countries, in this table order, then those given, made the shared airport table's
// records.
inline void installAirports(std::initializer_list<AerodromeAt> more = {})
{
    std::vector<AerodromeAt> aerodromes {
        {"LFLS", "Grenoble", 45.3629, 5.3294},
        {"LFLG", "Le Versoud", 45.2192, 5.8497},
        {"EBBR", "Bruxelles", 50.9014, 4.4844},
        {"LFLP", "Annecy", 45.9308, 6.1064},
        {"LSGG", "Genève", 46.2381, 6.1089},
        {"LFHU", "alpe d'Huez", 45.0883, 6.0847},
        {"LSGS", "Sion", 46.2196, 7.3268},
        {"ELLX", "Luxembourg", 49.6233, 6.2044},
        {"LFLB", "Chambéry", 45.6381, 5.8803},
        {"LSZB", "Bern", 46.9141, 7.4971},
    };
    aerodromes.insert(aerodromes.end(), more);
    MyAirportRecordArray records;
    for (const AerodromeAt& a : aerodromes)
        records.push_back(std::make_shared<const MyAirportRecord>(
            QString::fromLatin1(a.code), QString::fromUtf8(a.shortName), QString::fromUtf8(a.shortName),
            QStringLiteral("P"), 200, radians(a.latitude), radians(a.longitude)));
    MyAirportDatabase::sharedAirportDB()->loadOperationDidComplete(std::move(records));
}

// The application delegate's services that the panes use, answered by the test.
class FakeAppDelegate : public MyAppDelegateServices {
public:
    QHash<const QAction*, std::shared_ptr<MyRoute>> showHideRoutes;
    std::shared_ptr<MyRoute> routeForShowHideRouteMenuItem(QAction* item) const override
    {
        return showHideRoutes.value(item);
    }
};

class InstalledAppDelegate {
public:
    explicit InstalledAppDelegate(MyAppDelegateServices& delegate)
        : _previous(MyAppDel)
    {
        MyAppDel = &delegate;
    }
    ~InstalledAppDelegate() { MyAppDel = _previous; }

private:
    MyAppDelegateServices* _previous;
};

class BeepCounter {
public:
    BeepCounter() { MySetBeepHandler([this] { ++beeps; }); }
    ~BeepCounter() { MySetBeepHandler({}); }
    int beeps = 0;
};

inline QPoint cellCenter(QAbstractItemView* view, int row, int column = 0)
{
    return view->visualRect(view->model()->index(row, column)).center();
}

inline void clickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = {}, int column = 0)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cellCenter(view, row, column));
}

// The row of the table whose first column reads this text (an aerodrome's code), scrolled into view; -1 when none.
inline int rowShowing(QAbstractItemView* view, const QString& text)
{
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data().toString() == text) {
            view->scrollTo(view->model()->index(row, 0));
            return row;
        }
    return -1;
}

inline QList<int> selectedRows(QAbstractItemView* view)
{
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

using test::TypedWordsAreOneSearch;

} // namespace shelltest
