// What a log page redraws after the document's jobs, undone and redone alike: the fields of the changed tag and
// the values computed from it after a value job, the whole sheet after any other job, the date after a save.
#include "MyChangeGlobalValueJob.h"
#include "MyUndoManager.h"
#include "UiFixture.h"

#include <QPaintEvent>
#include <QRegion>

using namespace uitest;

namespace {

// Collects the regions that a widget paints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget)
    {
        // Filters run before the widget handles the event, so the region is recorded without
        // subclassing the view.
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Regions add up over several paint events, so an update that Qt splits into parts still
        // counts as a whole.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on: the widget still paints itself as usual.
        return false;
    }
    QRegion painted;
};

// The rectangle is rounded outwards to whole pixels before the comparison. A field from 99.5 to
// 101 must therefore be painted from pixel 99 to pixel 100; a region that starts at 100 does not
// cover it.
bool covers(const QRegion& region, const QRectF& rect)
{
    const QRect r = rect.toAlignedRect();
    return region.intersected(r) == QRegion(r);
}

class RedrawTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        useModel(QStringLiteral("llid.vksv1"));
        route = makeRoute({12, 30, 8});
        item = makePage(route);
        showWindow();
        // Parts that are clipped by the scroll area get no paint event, so a smaller window would
        // make the coverage checks fail for fields out of sight.
        window->resize(1500, 1100); // the whole sheet in view
        formView = showPage(item);
        ASSERT_TRUE(formView);
        recorder = std::make_unique<PaintRecorder>(formView);
        formView->update();
        // The first full paint has to be over before a test starts, otherwise it would be mistaken
        // for the effect of the test's change.
        ASSERT_TRUE(test::waitUntil([this] { return covers(recorder->painted, formView->rect()); }));
    }

    // What the view paints once the event loop has run.
    QRegion paintedAfter(const std::function<void()>& change)
    {
        // The order matters: paints still pending from earlier edits are delivered first, then the
        // record is cleared, and only then does the change run. What is returned thus belongs to
        // the change alone.
        QApplication::processEvents();
        recorder->painted = QRegion();
        change();
        // The wait ends with the first paint. If nothing is painted the result is ignored and the
        // empty region is returned, which makes coversAll fail and touchesAny false.
        test::waitUntil([this] { return !recorder->painted.isEmpty(); }, 1000);
        return recorder->painted;
    }

    // With byPrefix, tag stands for a family of tags, such as the leg times, which carry the index
    // of their leg. Without it, only fields with exactly this tag count; a tag may have several
    // fields.
    QList<QRectF> boundsOf(const QString& tag, bool byPrefix = false)
    {
        QList<QRectF> result;
        for (const auto& widget : formView->fieldWidgetArray())
            if (byPrefix ? widget->layoutItemTag().startsWith(tag) : widget->layoutItemTag() == tag)
                result << widget->bounds();
        return result;
    }

    // The test for an empty list is needed because std::all_of is true for no elements: a tag
    // without a field would otherwise pass as redrawn.
    bool coversAll(const QRegion& region, const QString& tag, bool byPrefix = false)
    {
        const QList<QRectF> all = boundsOf(tag, byPrefix);
        return !all.isEmpty() && std::all_of(all.begin(), all.end(), [&](const QRectF& r) { return covers(region, r); });
    }

    // One shared pixel is enough, after rounding outwards. A tag without a field gives false.
    bool touchesAny(const QRegion& region, const QString& tag)
    {
        const QList<QRectF> all = boundsOf(tag);
        return std::any_of(all.begin(), all.end(), [&](const QRectF& r) { return region.intersects(r.toAlignedRect()); });
    }

    std::shared_ptr<MyRoute> route;
    MyLogPageOutlineItem* item = nullptr;
    MyFormView* formView = nullptr;
    // The recorder keeps no pointer to the view, and Qt drops a filter that is destroyed, so
    // either of the two may go first.
    std::unique_ptr<PaintRecorder> recorder;
};

TEST_F(RedrawTest, AValueJobRedrawsOnlyTheFieldsOfItsTag)
{
    const QRegion edit = paintedAfter([this] { item->setValue(*formView, QStringLiteral("LFPN"), MyTagDestinationName); });
    EXPECT_TRUE(coversAll(edit, MyTagDestinationName));
    EXPECT_FALSE(touchesAny(edit, MyTagDate));
    EXPECT_FALSE(touchesAny(edit, MyTagDepartureName));

    const QRegion undo = paintedAfter([this] { document.undoManager()->undo(); });
    // The field had no value before the edit, so undo brings back no value at all rather than an
    // empty string.
    EXPECT_EQ(item->valueForTag(*formView, MyTagDestinationName), std::nullopt);
    EXPECT_TRUE(coversAll(undo, MyTagDestinationName));
    EXPECT_FALSE(touchesAny(undo, MyTagDepartureName));
}

TEST_F(RedrawTest, UndoingAWaypointValueRedrawsItsColumn)
{
    const QString altitude1 = MyIndexedTagFromTagAndIndex(MyTagLegAltitude, 1);
    item->setValue(*formView, QStringLiteral("3500"), altitude1);
    // The edit above is made outside paintedAfter; its own repaint is flushed there before
    // recording begins, so only the undo is measured.
    const QRegion undo = paintedAfter([this] { document.undoManager()->undo(); });
    EXPECT_EQ(item->valueForTag(*formView, altitude1), std::nullopt);
    EXPECT_TRUE(coversAll(undo, altitude1));
    EXPECT_FALSE(touchesAny(undo, MyTagDestinationName));
}

TEST_F(RedrawTest, UndoingASpeedRedrawsTheTimesAndFuelComputedFromIt)
{
    item->setValue(*formView, QStringLiteral("30"), MyTagFuelFlow);
    QApplication::processEvents(); // two edits, two undo steps
    item->setValue(*formView, QStringLiteral("1"), MyTagBaseFactor);
    // The first leg is 12 long and the factor is 1, so its time is 12 x 1 = 12. This makes sure
    // that there is a computed value for the undo to take away.
    ASSERT_EQ(item->valueForTag(*formView, MyIndexedTagFromTagAndIndex(MyTagLegTime, 0)), QStringLiteral("12"));

    // The factor was set last, so this step takes back the factor and leaves the fuel flow of 30
    // in place.
    const QRegion undo = paintedAfter([this] { document.undoManager()->undo(); });
    EXPECT_EQ(item->valueForTag(*formView, MyIndexedTagFromTagAndIndex(MyTagLegTime, 0)), std::nullopt);
    EXPECT_TRUE(coversAll(undo, MyTagBaseFactor));
    // The prefix takes in the times of all legs, not just the first: each depends on the factor.
    EXPECT_TRUE(coversAll(undo, MyTagLegTime, true));
    EXPECT_TRUE(coversAll(undo, MyTagCheckpointTime, true));
    EXPECT_TRUE(coversAll(undo, MyTagFuelRouteConsumption));
    EXPECT_TRUE(coversAll(undo, MyTagFuelMinimum));

    // Undoing the flow redraws the fuel plan, not the times.
    const QRegion flow = paintedAfter([this] { document.undoManager()->undo(); });
    EXPECT_TRUE(coversAll(flow, MyTagFuelRouteConsumption));
    EXPECT_FALSE(touchesAny(flow, MyIndexedTagFromTagAndIndex(MyTagLegTime, 0)));
}

TEST_F(RedrawTest, OtherJobsRedrawTheWholeSheet)
{
    // A checkpoint's name is stored in the route's waypoint, as the next check shows, and not only
    // as a value of the page.
    item->setValue(*formView, QStringLiteral("RENAMED"), MyIndexedTagFromTagAndIndex(MyTagCheckpointName, 1));
    EXPECT_EQ(route->wayPointArray()[1]->name(), QStringLiteral("RENAMED"));
    const QRegion undo = paintedAfter([this] { document.undoManager()->undo(); });
    EXPECT_EQ(route->wayPointArray()[1]->name(), QStringLiteral("WP1"));
    EXPECT_TRUE(covers(undo, formView->rect()));
}

TEST_F(RedrawTest, ASaveRedrawsTheDate)
{
    // The signal is emitted by hand, so the test sees the view's reaction to a save without
    // writing a document.
    const QRegion save = paintedAfter([this] { emit document.documentDidSaveFlightData(); });
    EXPECT_TRUE(coversAll(save, MyTagDate));
    EXPECT_FALSE(touchesAny(save, MyTagDestinationName));
}

} // namespace
