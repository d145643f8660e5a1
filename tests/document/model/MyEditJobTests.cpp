/*
 * Runs edit jobs against a live document and checks the inverse that a run returns. A test fills
 * in a job with setters and calls run(document), which changes the model and returns a job that
 * undoes it; running that one gives a job to redo. The fixture's document is the shared state, and
 * expectations read routes, waypoints and dictionaries straight from it. Setter order can matter:
 * a new colour index has to be set after the routes it is for. The last test covers incomplete
 * jobs, which must throw without changing the model.
 */
#include "MyChangeColorJob.h"
#include "MyChangeDocumentMaskJob.h"
#include "MyChangeFormLayoutJob.h"
#include "MyChangeGlobalValueJob.h"
#include "MyChangeHiddenFlagJob.h"
#include "MyChangePageValueJob.h"
#include "MyChangeWayPointValueJob.h"
#include "MyDocument.h"
#include "MyInsertRouteJob.h"
#include "MyInsertWayPointJob.h"
#include "MyMoveWayPointJob.h"
#include "MyPrecondition.h"
#include "MyRemoveRouteJob.h"
#include "MyRemoveWayPointJob.h"
#include "MyRenameWayPointJob.h"
#include "MyRoutePage.h"
#include "MyRoutePath.h"
#include "TestRoutes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using test::makeRoute;
using test::names;
using test::radians;

namespace {

// GoogleTest makes a new fixture for each test, so each starts with its own document. flightData()
// dereferences the document's pointer, and routes() goes through it, so neither may be called once
// the flight data is null.
class MyEditJobTest : public ::testing::Test {
protected:
    MyFlightData& flightData() { return *document.flightData(); }

    // The caller's pointer keeps the route alive after a job has removed it from the document, so
    // tests can still inspect it.
    std::shared_ptr<MyRoute> addRoute(std::initializer_list<test::Point> points)
    {
        auto route = makeRoute(points);
        route->addToFlightData(flightData());
        return route;
    }

    const MyRouteArray& routes() { return flightData().routeArray(); }

    MyDocument document;
};

} // namespace

TEST_F(MyEditJobTest, RemovedRoutesComeBackInPlace)
{
    auto a = addRoute({{"A", 45, 1}, {"A2", 46, 1}});
    auto b = addRoute({{"B", 45, 2}, {"B2", 46, 2}});
    auto c = addRoute({{"C", 45, 3}, {"C2", 46, 3}});
    auto d = addRoute({{"D", 45, 4}, {"D2", 46, 4}});

    auto remove = std::make_shared<MyRemoveRouteJob>();
    // Given as c, a; the inverse must list them in document order with the indices they had, 0 and
    // 2.
    remove->setRouteSet({c, a});
    auto undo = remove->run(document);
    EXPECT_EQ(routes(), (MyRouteArray{b, d}));
    EXPECT_EQ(a->flightData(), nullptr);

    auto insert = std::dynamic_pointer_cast<MyInsertRouteJob>(undo);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->routeArray(), (MyRouteArray{a, c}));
    // Ascending order makes the former indices right as they stand: a goes into [b, d] at 0,
    // giving [a, b, d], and c then goes in at 2, giving [a, b, c, d]. With c first, at index 2,
    // the result would be [a, b, d, c].
    EXPECT_EQ(insert->routeIndexArray(), (std::vector<uint64_t>{0, 2}));

    auto redo = undo->run(document);
    EXPECT_EQ(routes(), (MyRouteArray{a, b, c, d}));
    EXPECT_EQ(c->flightData(), &flightData());
    ASSERT_NE(std::dynamic_pointer_cast<MyRemoveRouteJob>(redo), nullptr);
    redo->run(document);
    EXPECT_EQ(routes(), (MyRouteArray{b, d}));
}

TEST_F(MyEditJobTest, RemovedRouteLivesOnInTheUndoJobWithItsContents)
{
    // Observes without owning; the route can survive the block below through the undo job alone,
    // as the local pointers and the remove job end there.
    std::weak_ptr<MyRoute> watcher;
    std::shared_ptr<MyEditJob> undo;
    {
        auto route = addRoute({{"P", 45, 1}, {"Q", 46, 2}});
        route->forwardDictionary().insert("tag", "value");
        // Asking for page 1 makes pages 0 and 1, the two pages counted after the undo.
        MyRoutePath(route, MyRoutePath::Backward).routePageAtIndex(1);
        watcher = route;
        auto remove = std::make_shared<MyRemoveRouteJob>();
        remove->setRouteSet({route});
        undo = remove->run(document);
    }
    EXPECT_TRUE(routes().empty());
    ASSERT_FALSE(watcher.expired());
    undo->run(document);
    ASSERT_EQ(routes().size(), 1u);
    const auto& route = routes()[0];
    EXPECT_EQ(names(*route), QStringList({"P", "Q"}));
    EXPECT_EQ(route->forwardDictionary().value("tag"), "value");
    EXPECT_EQ(route->backwardPageArray().size(), 2u);
    EXPECT_EQ(route->wayPointArray()[0]->route(), route.get());
}

TEST_F(MyEditJobTest, RemovingRoutesThatAreNotThereChangesNothing)
{
    auto kept = addRoute({{"A", 45, 1}, {"B", 46, 1}});
    auto remove = std::make_shared<MyRemoveRouteJob>();
    // This route belongs to no document, so there is nothing to remove; the run still returns an
    // inverse, an empty one, and does not throw.
    remove->setRouteSet({makeRoute({{"X", 1, 1}, {"Y", 2, 2}})});
    auto undo = std::dynamic_pointer_cast<MyInsertRouteJob>(remove->run(document));
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->routeArray().empty());
    EXPECT_EQ(routes(), MyRouteArray{kept});
}

TEST_F(MyEditJobTest, InsertRouteAppendsAndMovesWithoutGoingOutOfRange)
{
    auto a = addRoute({{"A", 45, 1}, {"A2", 46, 1}});
    auto b = addRoute({{"B", 45, 2}, {"B2", 46, 2}});
    auto fresh = makeRoute({{"N", 44, 0}, {"N2", 44, 1}});
    auto insert = std::make_shared<MyInsertRouteJob>();
    insert->setRoute(fresh);
    insert->setRouteIndex(2);
    auto undo = insert->run(document);
    EXPECT_EQ(routes(), (MyRouteArray{a, b, fresh}));
    ASSERT_NE(std::dynamic_pointer_cast<MyRemoveRouteJob>(undo), nullptr);
    undo->run(document);
    EXPECT_EQ(routes(), (MyRouteArray{a, b}));

    // A route moved to the end of its own list, with the count taken before the move.
    auto move = std::make_shared<MyInsertRouteJob>();
    move->setRoute(a);
    // Here 2 is the count while a is still in the list. Once a is taken out, [b] has one entry, so
    // 2 would be past its end; the route must land behind b, giving [b, a].
    move->setRouteIndex(2);
    move->run(document);
    EXPECT_EQ(routes(), (MyRouteArray{b, a}));
}

TEST_F(MyEditJobTest, RemovedWayPointsOfSeveralRoutesComeBackInPlace)
{
    auto first = addRoute({{"P0", 45, 0}, {"P1", 45, 1}, {"P2", 45, 2}, {"P3", 45, 3}, {"P4", 45, 4}});
    auto second = addRoute({{"S0", 46, 0}, {"S1", 46, 1}, {"S2", 46, 2}});
    auto remove = std::make_shared<MyRemoveWayPointJob>();
    // Two routes mixed and P3 before P1, so the order found in the inverse comes from the job and
    // not from the input.
    remove->setWayPointSet({first->wayPointArray()[3], second->wayPointArray()[0], first->wayPointArray()[1]});
    auto undo = std::dynamic_pointer_cast<MyInsertWayPointJob>(remove->run(document));
    EXPECT_EQ(names(*first), QStringList({"P0", "P2", "P4"}));
    EXPECT_EQ(names(*second), QStringList({"S1", "S2"}));

    // The last route's waypoints first, each route's in ascending order of their former indices.
    ASSERT_NE(undo, nullptr);
    QStringList removed;
    for (const auto& wayPoint : undo->wayPointArray())
        removed << wayPoint->name();
    EXPECT_EQ(removed, QStringList({"S0", "P1", "P3"}));
    // The three arrays run in parallel: entry 1 says that P1 goes back into first at index 1.
    EXPECT_EQ(undo->parentRouteArray(), (MyRouteArray{second, first, first}));
    // The ascending order matters within a route: [P0, P2, P4] takes P1 at 1 and becomes [P0, P1,
    // P2, P4], where P3 then fits at 3.
    EXPECT_EQ(undo->wayPointIndexArray(), (std::vector<uint64_t>{0, 1, 3}));

    auto redo = undo->run(document);
    EXPECT_EQ(names(*first), QStringList({"P0", "P1", "P2", "P3", "P4"}));
    EXPECT_EQ(names(*second), QStringList({"S0", "S1", "S2"}));
    EXPECT_EQ(second->firstWayPoint()->route(), second.get());
    redo->run(document);
    EXPECT_EQ(names(*first), QStringList({"P0", "P2", "P4"}));
}

TEST_F(MyEditJobTest, InsertWayPointAndItsInverse)
{
    auto route = addRoute({{"A", 45, 1}, {"B", 46, 2}});
    auto point = std::make_shared<MyWayPoint>(QStringLiteral("M"), radians(45.5), radians(1.5));
    auto insert = std::make_shared<MyInsertWayPointJob>();
    insert->setWayPoint(point);
    insert->setParentRoute(route);
    insert->setWayPointIndex(1);
    auto undo = insert->run(document);
    EXPECT_EQ(names(*route), QStringList({"A", "M", "B"}));
    undo->run(document);
    EXPECT_EQ(names(*route), QStringList({"A", "B"}));
    // The test still holds point, which makes it possible to see that removal clears the link to
    // the route.
    EXPECT_EQ(point->route(), nullptr);
}

TEST_F(MyEditJobTest, RouteFlagJobsRestoreWhatTheyChanged)
{
    auto route = addRoute({{"A", 45, 1}, {"B", 46, 2}});
    // A starting value other than zero shows that the colour job leaves other bits alone: colour
    // index 2 turns 1 into 5, adding 4 and keeping bit 0.
    route->setEditionFlags(1);

    auto color = std::make_shared<MyChangeColorJob>();
    color->setRoute(route);
    color->setNewColorIndex(2);
    auto undoColor = color->run(document);
    EXPECT_EQ(route->editionFlags(), 5u);
    undoColor->run(document);
    EXPECT_EQ(route->editionFlags(), 1u);

    auto hide = std::make_shared<MyChangeHiddenFlagJob>();
    // The same route twice gives an array of two, and the single flag is spread to one entry per
    // route. This setup is replaced before the job is run.
    hide->setRouteArray({route, route});
    hide->setNewHiddenFlag(false);
    EXPECT_EQ(hide->newHiddenFlagArray(), (std::vector<bool>{false, false}));
    hide->setRoute(route);
    hide->setNewHiddenFlag(false);
    auto undoHide = hide->run(document);
    EXPECT_FALSE(route->isHidden());
    undoHide->run(document);
    EXPECT_EQ(route->editionFlags(), 1u);

    auto mask = std::make_shared<MyChangeDocumentMaskJob>();
    mask->setRoute(route);
    mask->setNewDocumentMask(2);
    auto undoMask = mask->run(document);
    EXPECT_EQ(route->associatedDocuments(), 2u);
    auto redoMask = undoMask->run(document);
    // 15 is the mask the route had before the job changed it.
    EXPECT_EQ(route->associatedDocuments(), 15u);
    redoMask->run(document);
    EXPECT_EQ(route->associatedDocuments(), 2u);
}

TEST_F(MyEditJobTest, MoveAndRenameWayPoint)
{
    auto route = addRoute({{"A", 45, 1}, {"B", 46, 2}});
    auto point = route->firstWayPoint();

    auto move = std::make_shared<MyMoveWayPointJob>();
    move->setWayPoint(point);
    move->setNewLatitude(0.5);
    move->setNewLongitude(-0.25);
    auto undoMove = move->run(document);
    EXPECT_EQ(point->latitude(), 0.5);
    EXPECT_EQ(point->longitude(), -0.25);
    undoMove->run(document);
    // Exact comparison: the inverse has to keep the old doubles, since moving back by a difference
    // could be off in the last digits.
    EXPECT_EQ(point->latitude(), radians(45));
    EXPECT_EQ(point->longitude(), radians(1));

    auto rename = std::make_shared<MyRenameWayPointJob>();
    rename->setWayPoint(point);
    rename->setNewName(QStringLiteral("LFPN"));
    auto undoRename = rename->run(document);
    EXPECT_EQ(point->name(), "LFPN");
    undoRename->run(document);
    EXPECT_EQ(point->name(), "A");
}

TEST_F(MyEditJobTest, ValueJobsSetRemoveAndRestoreTags)
{
    auto route = addRoute({{"A", 45, 1}, {"B", 46, 2}, {"C", 47, 3}});
    auto backward = std::make_shared<MyRoutePath>(route, MyRoutePath::Backward);
    route->backwardDictionary().insert("departure", "old");

    auto global = std::make_shared<MyChangeGlobalValueJob>();
    global->setTag("departure");
    global->setRoutePath(backward);
    global->setNewValue(std::nullopt); // removes the tag
    auto undoGlobal = global->run(document);
    EXPECT_FALSE(route->backwardDictionary().contains("departure"));
    // The removed text has to live in the inverse, since the dictionary no longer has it.
    undoGlobal->run(document);
    EXPECT_EQ(route->backwardDictionary().value("departure"), "old");

    // Waypoint 0 of the backward path is the route's last waypoint; a created tag is removed by the inverse.
    auto point = std::make_shared<MyChangeWayPointValueJob>();
    point->setTag("comment");
    point->setRoutePath(backward);
    point->setWayPointIndex(0);
    point->setNewValue(QStringLiteral("overhead"));
    auto undoPoint = point->run(document);
    EXPECT_EQ(route->lastWayPoint()->backwardDictionary().value("comment"), "overhead");
    EXPECT_TRUE(route->lastWayPoint()->forwardDictionary().isEmpty());
    auto inverse = std::dynamic_pointer_cast<MyChangeWayPointValueJob>(undoPoint);
    ASSERT_NE(inverse, nullptr);
    EXPECT_EQ(inverse->wayPointIndex(), 0);
    EXPECT_EQ(inverse->routePath(), backward);
    // No value stands for a tag that did not exist before, so running the inverse removes it
    // instead of leaving an empty text.
    EXPECT_FALSE(inverse->newValue().has_value());
    undoPoint->run(document);
    EXPECT_FALSE(route->lastWayPoint()->backwardDictionary().contains("comment"));

    // An empty text is a value, not a removal.
    point->setNewValue(QString(""));
    point->run(document);
    EXPECT_TRUE(route->lastWayPoint()->backwardDictionary().contains("comment"));
}

TEST_F(MyEditJobTest, PageValueJobCreatesMissingPagesThatUndoLeaves)
{
    auto route = addRoute({{"A", 45, 1}, {"B", 46, 2}});
    auto forward = std::make_shared<MyRoutePath>(route, MyRoutePath::Forward);
    // Page 0 exists before the job; asking for index 3 then adds pages 1 to 3, which makes four.
    forward->routePageAtIndex(0);
    auto job = std::make_shared<MyChangePageValueJob>();
    job->setTag("zone.name[2]");
    job->setRoutePath(forward);
    job->setRoutePageIndex(3);
    job->setNewValue(QStringLiteral("Paris"));
    auto undo = job->run(document);
    ASSERT_EQ(route->forwardPageArray().size(), 4u);
    EXPECT_EQ(route->forwardPageArray()[3]->dictionary().value("zone.name[2]"), "Paris");
    undo->run(document);
    EXPECT_EQ(route->forwardPageArray().size(), 4u);
    EXPECT_TRUE(route->forwardPageArray()[3]->dictionary().isEmpty());
    EXPECT_EQ(std::dynamic_pointer_cast<MyChangePageValueJob>(undo)->routePageIndex(), 3);
}

TEST_F(MyEditJobTest, FormLayoutJobAnnouncesEveryRun)
{
    QSignalSpy spy(&document, &MyDocument::documentDidChangeFormLayout);
    // Written straight to the dictionary, without a job; the count of 3 further down comes from
    // the three runs.
    flightData().dictionary().insert(MyFormLayoutIdTag, "vks.v1");
    auto job = std::make_shared<MyChangeFormLayoutJob>();
    job->setNewFormLayoutId(QStringLiteral("vks.v3"));
    auto undo = job->run(document);
    EXPECT_EQ(flightData().dictionary().value(MyFormLayoutIdTag), "vks.v3");
    auto redo = undo->run(document);
    EXPECT_EQ(flightData().dictionary().value(MyFormLayoutIdTag), "vks.v1");
    redo->run(document);
    EXPECT_EQ(spy.count(), 3);

    // No identifier is set on this job, which makes it remove the tag; its inverse puts back
    // vks.v3, left there by the redo.
    auto clear = std::make_shared<MyChangeFormLayoutJob>();
    auto restore = clear->run(document);
    EXPECT_FALSE(flightData().dictionary().contains(MyFormLayoutIdTag));
    restore->run(document);
    EXPECT_EQ(flightData().dictionary().value(MyFormLayoutIdTag), "vks.v3");
}

TEST_F(MyEditJobTest, InverseCarriesNoLabelAndCreatorIsNotOwned)
{
    auto route = addRoute({{"A", 45, 1}, {"B", 46, 2}});
    auto creator = std::make_unique<QObject>();
    auto job = std::make_shared<MyChangeColorJob>();
    job->setActionKey("action-name-color-1");
    // The job keeps a link that does not own the creator: when the object is deleted below,
    // creator() gives null instead of a dangling pointer.
    job->setCreator(creator.get());
    job->setRoute(route);
    job->setNewColorIndex(1);
    auto secondary = std::make_shared<MyChangeHiddenFlagJob>();
    job->addSecondaryJob(secondary);
    EXPECT_EQ(job->secondaryJobArray().size(), 1u);
    auto inverse = job->run(document);
    // Label, creator and secondary jobs stay with the job they were set on, which still has its
    // creator after the run.
    EXPECT_TRUE(inverse->actionKey().isEmpty());
    EXPECT_EQ(inverse->creator(), nullptr);
    EXPECT_TRUE(inverse->secondaryJobArray().empty());
    EXPECT_EQ(job->creator(), creator.get());
    creator.reset();
    EXPECT_EQ(job->creator(), nullptr);
}

TEST_F(MyEditJobTest, MalformedJobsFailCleanlyAndChangeNothing)
{
    auto a = addRoute({{"A", 45, 1}, {"B", 46, 2}});
    auto b = makeRoute({{"C", 45, 1}, {"D", 46, 2}});

    auto insert = std::make_shared<MyInsertRouteJob>();
    // No index is given for b, so the run must throw before it touches the list.
    insert->setRouteArray({b});
    EXPECT_THROW(insert->run(document), MyPreconditionError);
    EXPECT_EQ(routes(), MyRouteArray{a});

    auto color = std::make_shared<MyChangeColorJob>();
    color->setNewColorIndex(3); // before the routes: no index at all
    color->setRoute(a);
    EXPECT_THROW(color->run(document), MyPreconditionError);
    EXPECT_EQ(a->colorIndex(), 0u);

    auto hide = std::make_shared<MyChangeHiddenFlagJob>();
    // The valid route comes first, so a job that checked entries while changing them would have
    // hidden a before it reached the null.
    hide->setRouteArray({a, nullptr});
    hide->setNewHiddenFlag(true);
    EXPECT_THROW(hide->run(document), MyPreconditionError);
    EXPECT_FALSE(a->isHidden());

    auto insertPoint = std::make_shared<MyInsertWayPointJob>();
    // No parent route is given, so there is nowhere to insert.
    insertPoint->setWayPoint(std::make_shared<MyWayPoint>());
    insertPoint->setWayPointIndex(0);
    EXPECT_THROW(insertPoint->run(document), MyPreconditionError);
    EXPECT_EQ(a->wayPointArray().size(), 2u);

    auto value = std::make_shared<MyChangeWayPointValueJob>(); // index left at -1
    value->setTag("comment");
    value->setRoutePath(std::make_shared<MyRoutePath>(a, MyRoutePath::Forward));
    value->setNewValue(QStringLiteral("x"));
    EXPECT_THROW(value->run(document), MyPreconditionError);

    auto move = std::make_shared<MyMoveWayPointJob>(); // no waypoint
    EXPECT_THROW(move->run(document), MyPreconditionError);

    // Has to come last: from here on flightData() and routes() would dereference null.
    document.setFlightData(nullptr);
    auto remove = std::make_shared<MyRemoveRouteJob>();
    EXPECT_THROW(remove->run(document), MyPreconditionError);
}
