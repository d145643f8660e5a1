// The atlas window's list as a pilot reads it and types in it: names in the French order, and a typed code or name
// that finds its aerodrome whichever column was clicked.
#include "AtlasWindowControllerFixture.h"

using namespace windowtest;

namespace {

class MyAtlasListTypingTest : public MyAtlasWindowControllerTest {
protected:
    MyAtlasListTypingTest()
        : MyAtlasWindowControllerTest({{"LFAG", 49.8689, 3.0296, "P", "Péronne Saint-Quentin"},
                                       {"LFBP", 43.38, -0.4186, "P", "Pau Pyrénées"},
                                       {"LFBR", 43.4489, 1.2633, "P", "Muret"},
                                       {"LFBX", 45.1981, 0.8156, "P", "Périgueux Bassillac"},
                                       {"LFHU", 45.0874, 6.0836, "P", "L’Alpe d’Huez"},
                                       {"LFLM", 46.2951, 4.7960, "P", "Mâcon-Charnay"},
                                       {"LFOL", 48.7585, 0.6566, "P", "L'Aigle-Saint-Michel"},
                                       {"LF02", 49.4310, 3.7150, "P", "Œuilly"}})
    {
    }

    QTableView* list() const { return ui().tableView; }
    // A click on the item's row, in that column.
    void click(const char* code, int column) const
    {
        const int row = table().indexOfAtlasStructureItem(_structure->itemWithCode(QString::fromLatin1(code)));
        ASSERT_GE(row, 0) << code;
        const QModelIndex cell = table().index(row, column);
        list()->scrollTo(cell);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(cell).center());
        ASSERT_EQ(selected(), QString::fromLatin1(code));
    }
    // The item selected after each key of the text, typed in the list.
    QStringList selectionsWhileTyping(const QString& text) const
    {
        QStringList selections;
        for (const QChar key : text) {
            // A key of the French keyboard ("é") is no ASCII key: its press carries its letter.
            if (key.unicode() < 0x80)
                QTest::keyClicks(list(), QString(key));
            else
                QTest::sendKeyEvent(QTest::Click, list(), Qt::Key(key.toUpper().unicode()), QString(key), {});
            selections << selected();
        }
        return selections;
    }
};

struct TypingCase {
    const char* clicked;
    int column;
    const char* typed;
    QStringList found; // after each key
};

void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << '"' << c.typed << "\" typed after a click on " << c.clicked << " in column " << c.column;
}

class MyAtlasListTypingCaseTest : public MyAtlasListTypingTest, public ::testing::WithParamInterface<TypingCase> {};

} // namespace

// Accents are second to the letters: Mâcon comes before Muret, and Péronne after Pau, whatever the user's language;
// Œuilly is among the O's.
TEST_F(MyAtlasListTypingTest, namesComeInTheFrenchOrder)
{
    open();
    EXPECT_EQ(listed(), QStringList({"LFOL", "LFHU", "LFLM", "LFBR", "LF02", "LFBP", "LFBX", "LFAG"}));
}

// Codes come first at every key, whichever column was clicked: the "L" of a code never stops on a name beginning
// with L along the way. A name is looked for once no code begins with the text, accents, case, ligatures and the
// apostrophe's shape aside. A key that finds nothing leaves the selection where it was: each name is found at a key
// where the row selected before it is another one (Périgueux before Péronne, the row clicked before Œuilly, L'Aigle
// before L’Alpe). The clicked column stays current.
TEST_P(MyAtlasListTypingCaseTest, findsACodeFirstThenANameWhicheverColumnWasClicked)
{
    const TypingCase& c = GetParam();
    test::TypedWordsAreOneSearch oneSearch;
    open();
    click(c.clicked, c.column);
    EXPECT_EQ(selectionsWhileTyping(QString::fromUtf8(c.typed)), c.found);
    EXPECT_EQ(list()->currentIndex().column(), c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, MyAtlasListTypingCaseTest,
    ::testing::Values(TypingCase {"LFBR", MyAtlasTableDataSource::NameColumn, "lfhu", {"LF02", "LF02", "LFHU", "LFHU"}},
                      TypingCase {"LFBR", MyAtlasTableDataSource::CodeColumn, "LFHU", {"LF02", "LF02", "LFHU", "LFHU"}},
                      TypingCase {"LFOL", MyAtlasTableDataSource::NameColumn, "peron",
                                  {"LFBP", "LFBX", "LFBX", "LFAG", "LFAG"}},
                      TypingCase {"LFOL", MyAtlasTableDataSource::StateColumn, "Péron",
                                  {"LFBP", "LFBX", "LFBX", "LFAG", "LFAG"}},
                      TypingCase {"LFOL", MyAtlasTableDataSource::CodeColumn, "muret",
                                  {"LFLM", "LFBR", "LFBR", "LFBR", "LFBR"}},
                      TypingCase {"LFBP", MyAtlasTableDataSource::NameColumn, "oeuil",
                                  {"LF02", "LF02", "LF02", "LF02", "LF02"}},
                      TypingCase {"LFBR", MyAtlasTableDataSource::NameColumn, "l'alpe",
                                  {"LF02", "LFOL", "LFOL", "LFHU", "LFHU", "LFHU"}}));
