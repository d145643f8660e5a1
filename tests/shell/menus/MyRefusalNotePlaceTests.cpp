// The note that tells a refused coordinate keeps next to its editor while the window changes around it, and goes
// as soon as there is nothing for it to sit next to: the editor hidden in the toolbar's overflow, its waypoint
// gone with its route, a question over the window. The editors with values to refuse: a toolbar field and a cell
// of the waypoint table.
#include "EditInProgressTest.h"
#include "MyLocalizedString.h"
#include "MyRefusalNote.h"
#include "MyRemoveRouteJob.h"

#include <QMessageBox>

using namespace shelltest;

namespace {

// What happens while the note of a latitude refused by Return is up.
enum class Then { Resize, TabThenResize, Overflow, RouteRemoved, Question };

struct NoteCase {
    Kind kind;
    Then then;
};

const char* nameOfThen(Then then)
{
    switch (then) {
    case Then::Resize:
        return "Resize";
    case Then::TabThenResize:
        return "TabThenResize";
    case Then::Overflow:
        return "Overflow";
    case Then::RouteRemoved:
        return "RouteRemoved";
    case Then::Question:
        return "Question";
    }
    return "";
}

void PrintTo(const NoteCase& c, std::ostream* out)
{
    *out << nameOfKind(c.kind) << ' ' << nameOfThen(c.then);
}

// Only a toolbar field goes into an overflow.
std::vector<NoteCase> everyNoteCase()
{
    std::vector<NoteCase> cases;
    for (const Kind kind : {Kind::ToolbarField, Kind::WayPointCell})
        for (const Then then : {Then::Resize, Then::TabThenResize, Then::Overflow, Then::RouteRemoved, Then::Question})
            if (then != Then::Overflow || kind == Kind::ToolbarField)
                cases.push_back({kind, then});
    return cases;
}

std::string nameOfNoteCase(const testing::TestParamInfo<NoteCase>& info)
{
    return nameOfKind(info.param.kind) + nameOfThen(info.param.then);
}

class RefusalNotePlaceTest : public EditInProgressFixture, public testing::WithParamInterface<NoteCase> {
protected:
    Kind kind() const override { return GetParam().kind; }

    // Where the note sits when it is next to the editor, or to the cell it edited once it has closed: under it, as
    // far as the window lets it.
    QPoint placeUnder(const QRect& nextTo) const
    {
        const QRect note = MyRefusalNote::shownPlace(window);
        return {std::clamp(nextTo.left(), 0, std::max(0, window->width() - note.width())),
                std::clamp(nextTo.top() + nextTo.height() + 2, 0, std::max(0, window->height() - note.height()))};
    }
    QPoint placeUnderTheEditor() const { return placeUnder(QRect(editor->mapTo(window, QPoint()), editor->size())); }
    QPoint placeUnderTheCell() const
    {
        QTableView* table = wayPointTable();
        const QRect cell = table->visualRect(table->model()->index(1, 1));
        return placeUnder(QRect(table->viewport()->mapTo(window, cell.topLeft()), cell.size()));
    }
};

} // namespace

TEST_P(RefusalNotePlaceTest, TheNoteKeepsNextToItsEditorAndGoesWithIt)
{
    const QString message = MyLocalizedString(QStringLiteral("toolbar-field-refused-latitude"));
    ASSERT_NO_FATAL_FAILURE(openEdit(1));
    type(QStringLiteral("N 95 00 00"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(MyRefusalNote::shownText(window), message);
    ASSERT_EQ(MyRefusalNote::shownPlace(window).topLeft(), placeUnderTheEditor());

    switch (GetParam().then) {
    case Then::Resize: {
        const QPoint before = editor->mapTo(window, QPoint());
        window->resize(window->width() + 120, window->height() + 240);
        if (isCell()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->mapTo(window, QPoint()) != before; }))
                << "the cell moves with the window";
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(MyRefusalNote::shownText(window), message);
        EXPECT_EQ(MyRefusalNote::shownPlace(window).topLeft(), placeUnderTheEditor());
        EXPECT_TRUE(isOpen());
        break;
    }
    case Then::TabThenResize: {
        // The refusal is told again as Tab leaves the editor, by the value put back; a cell's editor closes.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(MyRefusalNote::shownText(window), message);
        window->resize(window->width() + 120, window->height() + 240);
        QCoreApplication::processEvents();
        EXPECT_EQ(MyRefusalNote::shownText(window), message);
        EXPECT_EQ(MyRefusalNote::shownPlace(window).topLeft(), isCell() ? placeUnderTheCell() : placeUnderTheEditor());
        break;
    }
    case Then::Overflow:
        window->resize(420, window->height());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->isVisible(); })) << "the field is in the overflow";
        QCoreApplication::processEvents();
        EXPECT_EQ(MyRefusalNote::shownText(window), QString());
        break;
    case Then::RouteRemoved: {
        // A change that no key or click of the window makes: the refused latitude is told again as the edit ends,
        // then the waypoint goes and its field is greyed, or its row leaves the table.
        auto remove = std::make_shared<MyRemoveRouteJob>();
        remove->setRouteSet({route});
        BeepCounter beeps;
        document->runJob(remove);
        QCoreApplication::processEvents();
        EXPECT_EQ(beeps.beeps, 1) << "the refusal is told as the change ends the edit";
        if (kind() == Kind::ToolbarField)
            EXPECT_FALSE(editor->isEnabled());
        else
            EXPECT_EQ(wayPointTable()->model()->rowCount(), 0);
        EXPECT_EQ(MyRefusalNote::shownText(window), QString());
        break;
    }
    case Then::Question: {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Ventrel"), QStringLiteral("Save?"),
                             QMessageBox::Ok | QMessageBox::Cancel, window);
        question.setWindowModality(Qt::WindowModal);
        question.open();
        ASSERT_TRUE(QTest::qWaitFor([&question] { return question.isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(MyRefusalNote::shownText(window), QString()) << "no note over the question";
        question.reject();
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(CoordinateEditors, RefusalNotePlaceTest, testing::ValuesIn(everyNoteCase()), nameOfNoteCase);
