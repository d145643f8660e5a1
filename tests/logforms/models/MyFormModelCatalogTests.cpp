// The eight models in menu order, their constant answers, look-ups by identifier and title, the fallback model,
// and the paging and item cases that the forms single out.
#include "FormModelTestSupport.h"

#include "MyFormLayoutCatalog.h"
#include "MyFormLayoutVKSv1.h"

#include <QPageLayout>
#include <QPageSize>
#include <gtest/gtest.h>

namespace {

using namespace formtest;

struct Identity {
    const char* shortName;
    const char* identifier;
    const char* title;
    int32_t capacity;
    const char* elasticColumns;
    const char* elasticRows;
    int columns;
    int rows;
};

const Identity identities[] = {
    {"Basic", "llid.basic", "Modele Basic", 21, "IU", "", 23, 33},
    {"VKSv1", "llid.vksv1", "Modele VKSv1", 21, "IU", "", 23, 33},
    {"VKSv2", "llid.vksv2", "Modele VKSv2", 31, "IU", "11", 23, 46},
    {"VKSv3", "llid.vksv3", "Modele VKSv3", 31, "IY", "11", 26, 46},
    {"VKSv3_kn", "llid.vksv3.kn", "Modele VKSv3 (kn)", 31, "IY", "11", 26, 46},
    {"VKSv3_km", "llid.vksv3.km", "Modele VKSv3 (km)", 31, "IY", "11", 26, 46},
    {"KLV", "llid.klv", "Modele KLV", 15, "JW", "11 37", 25, 39},
    {"PWX", "llid.pwx", "Modele PWX", 15, "JW", "11 37", 25, 39},
};

QString elasticColumnsOf(const MyFormLayout& layout)
{
    QString letters;
    for (int i = 0; layout.columnSizes()[i] != 0; ++i) {
        if (layout.columnSizes()[i] < 0)
            letters += QChar(u'A' + i);
    }
    return letters;
}

QString elasticRowsOf(const MyFormLayout& layout)
{
    QStringList rows;
    for (int i = 0; layout.rowSizes()[i] != 0; ++i) {
        if (layout.rowSizes()[i] < 0)
            rows << QString::number(i + 1);
    }
    return rows.join(u' ');
}

TEST(FormModelCatalog, ListsTheEightModelsInMenuOrderWithTheirConstants)
{
    const QList<const MyFormLayout*> array = MyFormLayoutArray();
    ASSERT_EQ(array.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const Identity& expected = identities[i];
        const MyFormLayout* layout = array[i];
        SCOPED_TRACE(expected.shortName);
        EXPECT_EQ(layout, &model(expected.shortName));
        EXPECT_EQ(layout->identifier(), QString::fromLatin1(expected.identifier));
        EXPECT_EQ(layout->title(), QString::fromLatin1(expected.title));
        EXPECT_EQ(layout->wayPointCapacity(), expected.capacity);
        EXPECT_EQ(layout->size(), QSizeF(783, 559));
        EXPECT_EQ(elasticColumnsOf(*layout), QString::fromLatin1(expected.elasticColumns));
        EXPECT_EQ(elasticRowsOf(*layout), QString::fromLatin1(expected.elasticRows));
        EXPECT_EQ(columnCount(*layout), expected.columns);
        EXPECT_EQ(rowCount(*layout), expected.rows);
    }
    // The list is made once: every call answers the same shared instances.
    EXPECT_EQ(MyFormLayoutArray(), array);
}

TEST(FormModelCatalog, FindsModelsByIdentifierAndTitle)
{
    for (const Identity& expected : identities) {
        EXPECT_EQ(MyFormLayoutForId(QString::fromLatin1(expected.identifier)), &model(expected.shortName));
        EXPECT_EQ(MyFormLayoutWithTitle(QString::fromLatin1(expected.title)), &model(expected.shortName));
    }
    // Exact texts only: the title is not an identifier, case and blanks count.
    EXPECT_EQ(MyFormLayoutForId(QStringLiteral("Modele VKSv1")), nullptr);
    EXPECT_EQ(MyFormLayoutForId(QStringLiteral("LLID.VKSV1")), nullptr);
    EXPECT_EQ(MyFormLayoutForId(QStringLiteral("llid.vksv1 ")), nullptr);
    EXPECT_EQ(MyFormLayoutForId(QString()), nullptr);
    EXPECT_EQ(MyFormLayoutWithTitle(QStringLiteral("llid.basic")), nullptr);
    EXPECT_EQ(MyFormLayoutWithTitle(QStringLiteral("Modele VKSv3 (KN)")), nullptr);
}

TEST(FormModelCatalog, FallsBackOnVersionOne)
{
    EXPECT_EQ(MyFallbackFormLayout(), &MyFormLayoutVKSv1::sharedInstance());
    EXPECT_EQ(MyFallbackFormLayout()->identifier(), QStringLiteral("llid.vksv1"));
}

TEST(FormModelCatalog, ColumnSizesOfTheTwoClubForms)
{
    // KLV and PWX differ only in the comment columns of each half.
    const int32_t klv[] = {40, 28, 28, 28, 39, 25, 25, 40, 40, -40, 28, 28, 5,
                           40, 28, 28, 28, 39, 25, 25, 40, 40, -40, 28, 28, 0};
    const int32_t pwx[] = {40, 28, 28, 28, 39, 25, 25, 40, 40, -36, 30, 30, 5,
                           40, 28, 28, 28, 39, 25, 25, 40, 40, -36, 30, 30, 0};
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(model("KLV").columnSizes()[i], klv[i]) << i;
        EXPECT_EQ(model("PWX").columnSizes()[i], pwx[i]) << i;
    }
    EXPECT_EQ(model("KLV").rowSizes(), model("PWX").rowSizes());
}

TEST(FormModelCatalog, PagesOfEachCapacity)
{
    // 31 waypoints fill one version 2 page but need two version 1 pages.
    EXPECT_EQ(model("VKSv2").pageCountForWayPointCount(31), 1);
    EXPECT_EQ(model("VKSv1").pageCountForWayPointCount(31), 2);
    // 21 waypoints fill one basic page; the 22nd starts page 2, whose line 0 repeats waypoint 20.
    EXPECT_EQ(model("Basic").pageCountForWayPointCount(21), 1);
    EXPECT_EQ(model("Basic").pageCountForWayPointCount(22), 2);
    EXPECT_EQ(model("Basic").wayPointIndexForPageIndex(1, 0), 20);
    // Waypoint 14 is the last line of the first KLV page and line 0 of the second.
    EXPECT_EQ(model("KLV").pageIndexForWayPointIndex(14), 1);
    EXPECT_EQ(model("KLV").wayPointIndexForPageIndex(0, 14), 14);
    EXPECT_EQ(model("KLV").wayPointIndexForPageIndex(1, 0), 14);
}

TEST(FormModelCatalog, EveryModelIsTurnedOnPortraitPaper)
{
    const QPageLayout portrait(QPageSize(QSizeF(559, 783), QPageSize::Point), QPageLayout::Portrait, QMarginsF());
    const QPageLayout landscape(QPageSize(QSizeF(783, 559), QPageSize::Point), QPageLayout::Portrait, QMarginsF());
    for (const Model& entry : models()) {
        EXPECT_EQ(entry.layout->orientationForPrintInfo(portrait), 1u) << entry.shortName;
        EXPECT_EQ(entry.layout->orientationForPrintInfo(landscape), 0u) << entry.shortName;
    }
}

// The first field named like the text, in list order (how a look-up by name finds a field).
const MyFieldLayoutItem* firstFieldNamed(const MyFormLayout& layout, const QString& name)
{
    for (const MyFieldLayoutItem& item : layout.fieldItemArray()) {
        if (item.name() == name)
            return &item;
    }
    return nullptr;
}

TEST(FormModelCatalog, TheBoundaryLineOfTheTwoColumnForms)
{
    struct Case {
        const char* model;
        int boundary;
        const char* boundaryName;
        const char* rightCell;
        const char* leftCell;
    };
    const Case cases[] = {
        {"Basic", 10, "checkpoint.name10", "Q-R 10-10", "E-F 30-30"},
        {"VKSv1", 10, "checkpoint.name10", "Q-R 11-11", "E-F 31-31"},
        {"VKSv2", 15, "checkpoint.name15", "Q-R 13-14", "E-F 43-44"},
        {"VKSv3", 15, "checkpoint.name15", "U-V 13-14", "E-F 43-44"},
        {"VKSv3_kn", 15, "checkpoint.name15", "U-V 13-14", "E-F 43-44"},
        {"VKSv3_km", 15, "checkpoint.name15", "U-V 13-14", "E-F 43-44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const MyFormLayout& layout = model(c.model);
        const QString tag = MyIndexedTagFromTagAndIndex(MyTagCheckpointName, c.boundary);
        // Three fields carry the boundary line's tag: the right half's first, the left half's last, and the
        // right half's first again under the boundary name.
        QStringList cells;
        for (const MyFieldLayoutItem& item : layout.fieldItemArray()) {
            if (item.tag() == tag)
                cells << cellText(item.cellInfo()) + u' ' + shortTag(item.name());
        }
        const QString name = shortTag(tag);
        EXPECT_EQ(cells, QStringList({QString::fromLatin1(c.rightCell) + u' ' + name,
                                      QString::fromLatin1(c.leftCell) + u' ' + name,
                                      QString::fromLatin1(c.rightCell) + u' ' + QString::fromLatin1(c.boundaryName)}));
        // A look-up by name that takes the first match finds the right half's first field.
        ASSERT_NE(firstFieldNamed(layout, tag), nullptr);
        EXPECT_EQ(cellText(firstFieldNamed(layout, tag)->cellInfo()), QString::fromLatin1(c.rightCell));
    }
}

TEST(FormModelCatalog, TheBoundaryLineOfTheClubForms)
{
    for (const char* name : {"KLV", "PWX"}) {
        SCOPED_TRACE(name);
        const MyFormLayout& layout = model(name);
        QStringList cells;
        for (const MyFieldLayoutItem& item : layout.fieldItemArray()) {
            if (item.tag() == fullTag(QStringLiteral("checkpoint.name[7]")))
                cells << cellText(item.cellInfo()) + u' ' + shortTag(item.name());
        }
        EXPECT_EQ(cells, QStringList({QStringLiteral("E-G 34-34 checkpoint.name10"),
                                      QStringLiteral("R-T 13-13 checkpoint.name[7]")}));
        // The left half's items come first: a search by tag finds the left half's field.
        const MyFieldLayoutItem* found = layout.searchFieldWithTag(fullTag(QStringLiteral("checkpoint.name[7]")));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(cellText(found->cellInfo()), QStringLiteral("E-G 34-34"));
        // Both base factors show one value.
        EXPECT_EQ(cellText(layout.searchFieldWithTag(MyTagBaseFactor)->cellInfo()), QStringLiteral("G-G 7-7"));
    }
    // The comment of line 7 is shown in both halves of the KLV form.
    QStringList comments;
    for (const MyTextAreaLayoutItem& item : model("KLV").textAreaItemArray()) {
        if (item.tag() == fullTag(QStringLiteral("checkpoint.comment[7]")))
            comments << cellText(item.cellInfo());
    }
    EXPECT_EQ(comments, QStringList({QStringLiteral("J-L 34-36"), QStringLiteral("W-Y 12-15")}));
}

TEST(FormModelCatalog, NotesNeverGrowBeyondTheirRow)
{
    for (const char* name : {"VKSv2", "VKSv3", "VKSv3_kn", "VKSv3_km"}) {
        for (const QString& tag : {MyTagNotesLeft, MyTagNotesRight}) {
            const auto* notes = static_cast<const MyTextAreaLayoutItem*>(model(name).searchFieldWithTag(tag));
            ASSERT_NE(notes, nullptr) << name;
            EXPECT_EQ(notes->cellInfo().top, 11) << name;
            EXPECT_EQ(notes->cellInfo().bottom, 11) << name;
            EXPECT_EQ(notes->lowerMostLevel(), 11) << name;
        }
    }
}

} // namespace
