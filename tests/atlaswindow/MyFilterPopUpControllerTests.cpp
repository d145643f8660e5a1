// The filter pop-up: its values, its route entries from the main document, and the fall-back to all charts.
#include "MyDocument.h"
#include "MyFilterPopUpController.h"
#include "MyFlightData.h"
#include "MyLog.h"
#include "MyRoute.h"
#include "MyWayPoint.h"

#include <QComboBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Makes a route of two waypoints and adds it to the document's flight data. The controller is not
// told: a test calls setDocument or reloadDocument afterwards to have the route listed.
std::shared_ptr<MyRoute> addRoute(MyDocument& document, const char* from, const char* to)
{
    auto route = std::make_shared<MyRoute>();
    std::make_shared<MyWayPoint>(QString::fromLatin1(from), 0.8, 0.1)->addToRoute(*route);
    std::make_shared<MyWayPoint>(QString::fromLatin1(to), 0.81, 0.1)->addToRoute(*route);
    route->addToFlightData(*document.flightData());
    return route;
}

class MyFilterPopUpControllerTest : public ::testing::Test {
protected:
    MyFilterPopUpControllerTest()
    {
        // The five fixed entries, whose positions the tests rely on: "Regulatory" 0, a separator
        // 1, "All" 2, "60" 3 and "120" 4. Whatever comes from the document starts at 5.
        popUp.addItem(QStringLiteral("Regulatory"));
        popUp.insertSeparator(1);
        popUp.addItem(QStringLiteral("All"));
        popUp.addItem(QStringLiteral("60"));
        popUp.addItem(QStringLiteral("120"));
        controller.setPopUpButton(&popUp);
    }

    // Separators are included, as empty strings, so that positions in the list equal those in the
    // pop-up.
    QStringList titles() const
    {
        QStringList result;
        for (int i = 0; i < popUp.count(); ++i)
            result.append(popUp.itemText(i));
        return result;
    }

    // Declared before the controller, which holds a pointer to it, so that it is destroyed after
    // the controller.
    QComboBox popUp;
    MyFilterPopUpController controller;
    MyDocument document;
};

} // namespace

TEST_F(MyFilterPopUpControllerTest, answersTheFilterValueOfEachEntry)
{
    const std::shared_ptr<MyRoute> route = addRoute(document, "LFLG", "LFLS");
    controller.setDocument(&document);
    // Five fixed entries, the separator at 5 and the route at 6.
    ASSERT_EQ(popUp.count(), 7);
    struct Case {
        int index;
        int value;
        bool logged;
    } cases[] = {{0, 1, false}, {1, 1, true}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {5, 1, true}, {6, 5, false}};
    for (const Case& c : cases) {
        popUp.setCurrentIndex(c.index);
        // A new capture for each case, so that a message about an earlier index is not counted
        // here.
        MyLogCapture capture;
        EXPECT_EQ(controller.selectedItem(), c.value) << c.index;
        EXPECT_EQ(capture.contains(QStringLiteral("unexpected index %1").arg(c.index)), c.logged) << c.index;
        EXPECT_EQ(controller.selectedRoute(), c.index == 6 ? route : nullptr) << c.index;
    }
}

TEST_F(MyFilterPopUpControllerTest, listsTheDocumentsRoutesAfterASeparator)
{
    controller.setDocument(&document);
    // Without routes no second separator is added either.
    EXPECT_EQ(popUp.count(), 5);
    const std::shared_ptr<MyRoute> first = addRoute(document, "LFLG", "LFLS");
    const std::shared_ptr<MyRoute> second = addRoute(document, "LFLS", "LFLY");
    controller.reloadDocument();
    EXPECT_EQ(titles().mid(5), QStringList({"", first->title(), second->title()}));
    // An entry with an empty title would pass the check above; the accessible description is how
    // Qt marks a true separator.
    EXPECT_TRUE(popUp.itemData(5, Qt::AccessibleDescriptionRole).toString() == QStringLiteral("separator"));

    QSignalSpy actions(&controller, &MyFilterPopUpController::action);
    controller.selectItem(5, second);
    // The separator is at 5 and the first route at 6, so the second route is at 7.
    EXPECT_EQ(popUp.currentIndex(), 7);
    // A rebuild keeps the same route selected, wherever it moves.
    first->removeFromFlightData();
    controller.reloadDocument();
    EXPECT_EQ(popUp.currentIndex(), 6);
    EXPECT_EQ(controller.selectedRoute(), second);
    // Neither a selection made by code nor a rebuild that keeps the same route counts as an
    // action, although the index went from 7 to 6.
    EXPECT_EQ(actions.count(), 0);
    // Gone: all charts, and the action is sent.
    second->removeFromFlightData();
    controller.reloadDocument();
    // The separator goes with the last route, which brings the count from 7 back to 5.
    EXPECT_EQ(popUp.count(), 5);
    EXPECT_EQ(popUp.currentIndex(), MyFilterPopUpController::kAllChartsIndex);
    EXPECT_EQ(actions.count(), 1);
}

TEST_F(MyFilterPopUpControllerTest, selectsEntriesByValue)
{
    QSignalSpy actions(&controller, &MyFilterPopUpController::action);
    // Pairs of value and expected index. Value 1 belongs to index 0, and the unknown values 0 and
    // 9 fall back to it.
    const int expected[][2] = {{2, 2}, {3, 3}, {4, 4}, {1, 0}, {0, 0}, {9, 0}};
    for (const auto& [value, index] : expected) {
        controller.selectItem(value, nullptr);
        EXPECT_EQ(popUp.currentIndex(), index) << value;
    }
    EXPECT_EQ(actions.count(), 0);
    // This route is not in the pop-up, so "All" at index 2 is selected instead. The choice is then
    // not the one asked for, and the action is sent.
    controller.selectItem(5, std::make_shared<MyRoute>());
    EXPECT_EQ(popUp.currentIndex(), 2);
    EXPECT_EQ(actions.count(), 1);
    // The user's choice is the pop-up's action too.
    popUp.activated(3);
    // Qt emits activated for a choice by the user, not for setCurrentIndex. Emitting it by hand
    // stands for that choice and brings the count from 1 to 2.
    EXPECT_EQ(actions.count(), 2);
}
