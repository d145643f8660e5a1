// The item table: icons by audit state, sorting, and the selection across refills and new audits.
#include "AtlasWindowTestSupport.h"
#include "MyAtlasSplitViewDelegate.h"
#include "MyAtlasStateImages.h"
#include "MyAtlasTableDataSource.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The cycle "1305" is in force.
const QDateTime kDuring1305 = atlastest::utc(2013, 4, 10);

// Drives a data source attached to a real table view, over a structure of five aerodromes read
// from a made-up database, with the clock held inside one cycle. A test fills the source with
// populateWithItemArray, then reads it back through listed() and selected(), which ask the source
// rather than the view. Audits are built by audit() from files in a temporary folder and handed to
// the source, which turns item states into icons. The splitter test at the end stands alone and
// uses nothing of this fixture.
class MyAtlasTableDataSourceTest : public ::testing::Test {
protected:
    MyAtlasTableDataSourceTest()
        : _now(kDuring1305)
        , _database(windowtest::makeDatabase(
              {{"LFCC", 45, 5}, {"LFAA", 45, 5, "R"}, {"LFBB", 45, 5}, {"LFDD", 45, 5}, {"LFEE", 45, 5}}))
        , _structure(std::make_shared<MyAtlasStructure>())
    {
        // Only a raw pointer is handed over: the fixture keeps the database, and it is declared
        // before the structure so that it outlives it.
        _structure->setAirportDatabase(_database.get());
        source.setTableView(&table);
        table.resize(300, 60); // a few rows visible
        table.show();
    }

    MyAtlasStructureItemPtr item(const char* code) const { return _structure->itemWithCode(QString::fromLatin1(code)); }
    QStringList listed() const
    {
        QStringList codes;
        for (const MyAtlasStructureItemPtr& i : source.atlasItemArray())
            codes.append(i->code());
        return codes;
    }
    QString selected() const
    {
        const MyAtlasStructureItemPtr i = source.selectedAtlasStructureItem();
        return i ? i->code() : QString();
    }
    // A row cut by the edge counts as visible while the centre of its code cell is inside the
    // viewport; a row that does not exist gives an invalid rectangle and so false.
    bool rowVisible(int row) const
    {
        const QRect rect = table.visualRect(source.index(row, 1));
        return rect.isValid() && table.viewport()->rect().contains(rect.center());
    }
    // The files are created empty, so a state can come only from their names, the code and the
    // cycle. They stay in the folder for the rest of the test.
    std::shared_ptr<MyAtlasAuditReport> audit(const QStringList& files)
    {
        for (const QString& name : files) {
            QFile file(_dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return std::make_shared<MyAtlasAuditReport>(_dir.path(), _structure);
    }
    // QIcon has no equality operator. Copies of one icon share its cache key, so this holds only
    // while the source hands out the very icon that MyAtlasStateImages returns.
    bool sameIcon(const QVariant& value, const QIcon& icon) const
    {
        return value.value<QIcon>().cacheKey() == icon.cacheKey();
    }

    // Declared first so that the clock is set before the database and the structure are built.
    atlastest::ScopedNow _now;
    QTemporaryDir _dir;
    std::unique_ptr<MyAirportDatabase> _database;
    std::shared_ptr<MyAtlasStructure> _structure;
    QTableView table;
    MyAtlasTableDataSource source;
};

} // namespace

TEST_F(MyAtlasTableDataSourceTest, sortsByNameThenByTheColumnClicked)
{
    source.populateWithItemArray(_structure->chartItemArray());
    EXPECT_EQ(listed(), QStringList({"LFAA", "LFBB", "LFCC", "LFDD", "LFEE"}));
    // Row 1 is LFBB. After the order is reversed it stands at row 3, so a selection kept by row
    // number would give LFDD instead.
    source.selectRow(1);
    // A click on the code header sorts by code; a second click reverses it. The selected item stays selected.
    QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table.horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table.horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(listed(), QStringList({"LFEE", "LFDD", "LFCC", "LFBB", "LFAA"}));
    EXPECT_EQ(selected(), "LFBB");
    EXPECT_EQ(source.data(source.index(0, MyAtlasTableDataSource::NameColumn)).toString(), "Name LFEE");
}

TEST_F(MyAtlasTableDataSourceTest, aRefillKeepsTheSelectedItemOrFallsBackToTheFirstRow)
{
    QSignalSpy changes(&source, &MyAtlasTableDataSource::selectionDidChange);
    source.populateWithItemArray(_structure->chartItemArray());
    EXPECT_EQ(selected(), QString()); // nothing selected before, nothing after
    EXPECT_EQ(changes.count(), 0);

    source.selectRow(4);
    EXPECT_EQ(changes.count(), 1);
    table.scrollToTop();
    // Sorted, the refill is LFAA, LFDD, LFEE: the selected item moves from row 4 to row 2 and has
    // to be scrolled back into view. The change is announced although the item is the same.
    source.populateWithItemArray({item("LFEE"), item("LFAA"), item("LFDD")});
    EXPECT_EQ(selected(), "LFEE");
    EXPECT_TRUE(rowVisible(2));
    EXPECT_EQ(changes.count(), 2);

    source.populateWithItemArray({item("LFBB"), item("LFCC")});
    EXPECT_EQ(selected(), "LFBB");
    EXPECT_EQ(changes.count(), 3);
    // An empty list selects nothing and announces nothing: the window keeps the item it shows and remembers.
    source.populateWithItemArray({});
    EXPECT_EQ(selected(), QString());
    EXPECT_EQ(source.indexOfAtlasStructureItem(item("LFBB")), -1);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(MyAtlasTableDataSourceTest, iconsFollowTheAuditAndANewAuditKeepsTheSelection)
{
    source.populateWithItemArray(_structure->chartItemArray());
    const auto icon = [&](const char* code) { return source.data(source.index(source.indexOfAtlasStructureItem(item(code)), 0), Qt::DecorationRole); };
    // No audit counts as Ok: only the restricted aerodrome has its padlock.
    EXPECT_TRUE(sameIcon(icon("LFAA"), MyAtlasStateImages::lockedImage()));
    EXPECT_FALSE(icon("LFBB").isValid());

    // Row 3 is LFDD. The view is then scrolled to the top, so an audit that scrolled to the
    // selection again would show in the scroll bar values.
    source.selectRow(3);
    table.scrollToTop();
    const QPoint scrolled(table.horizontalScrollBar()->value(), table.verticalScrollBar()->value());
    QSignalSpy changes(&source, &MyAtlasTableDataSource::selectionDidChange);
    // LFBB has only the file of the cycle before and LFEE has none, hence the clock and the remove
    // icon. LFAA has a current file, so its padlock goes.
    source.setAtlasAudit(audit({"LFBB_1304.pdf", "LFCC_1305.pdf", "CTL_1305.pdf", "MAN_1305.pdf", "GEN_1305.pdf",
                                "SIV_1305.pdf", "LFAA_1305.pdf", "LFDD_1305.pdf"}));
    EXPECT_EQ(source.atlasAudit()->state(), MyAtlasAuditStateIncomplete);
    EXPECT_TRUE(sameIcon(icon("LFBB"), MyAtlasStateImages::clockImage()));
    EXPECT_TRUE(sameIcon(icon("LFEE"), MyAtlasStateImages::removeImage()));
    EXPECT_FALSE(icon("LFCC").isValid());
    EXPECT_FALSE(icon("LFAA").isValid());
    EXPECT_EQ(selected(), "LFDD");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(QPoint(table.horizontalScrollBar()->value(), table.verticalScrollBar()->value()), scrolled);
}

TEST(MyAtlasSplitViewDelegate, widensOnlyTheMiddlePaneAndLimitsTheSidePanes)
{
    QSplitter split;
    split.addWidget(new QWidget);
    split.addWidget(new QWidget);
    split.addWidget(new QWidget);
    split.resize(900, 400);
    split.show();
    MyAtlasSplitViewDelegate delegate;
    delegate.awakeFromNib(&split, 261, 150);
    EXPECT_EQ(delegate.minLeftWidth(), 131); // half of 261, rounded away from zero
    EXPECT_EQ(delegate.maxLeftWidth(), 261);
    EXPECT_EQ(delegate.minRightWidth(), 150);
    EXPECT_EQ(delegate.maxRightWidth(), 300);
    const QList<int> before = split.sizes();
    split.resize(1000, 400);
    QCoreApplication::processEvents();
    const QList<int> after = split.sizes();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1] + 100);
    EXPECT_EQ(after[2], before[2]);
    // The dividers, dragged far, stop at the limits.
    auto drag = [&](int handle, int dx) {
        // Handle 0 of a QSplitter is hidden; handle 1 lies between the left and middle panes,
        // handle 2 between the middle and right ones.
        QWidget* h = split.handle(handle);
        const QPoint middle = h->rect().center();
        QTest::mousePress(h, Qt::LeftButton, {}, middle);
        // The splitter handle follows a move only while the left button is held, so the event is
        // built with that button down.
        QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(dx, 0)), h->mapToGlobal(QPointF(middle + QPoint(dx, 0))),
                         Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(h, &move);
        QTest::mouseRelease(h, Qt::LeftButton, {}, middle + QPoint(dx, 0));
    };
    drag(1, -400);
    EXPECT_EQ(split.sizes()[0], 131);
    drag(1, 600);
    EXPECT_EQ(split.sizes()[0], 261);
    drag(2, -700);
    EXPECT_EQ(split.sizes()[2], 300);
    drag(2, 700);
    EXPECT_EQ(split.sizes()[2], 150);
}
