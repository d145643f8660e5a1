// The models built as another with changes differ from it exactly by those changes: version 3 and its knots and
// km/h models, version 1 and version 2, KLV and PWX.
#include "FormModelTestSupport.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using namespace formtest;

struct Substitution {
    QString from, to;
};

// Compares two lists of equal length item by item: every item that differs must become the other by exactly one
// of the substitutions. Answers, per substitution, the cells of the items it changed.
QMap<QString, QStringList> differences(const QStringList& a, const QStringList& b,
                                       const std::vector<Substitution>& substitutions)
{
    QMap<QString, QStringList> changed;
    EXPECT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i])
            continue;
        bool explained = false;
        for (const Substitution& s : substitutions) {
            if (a[i].contains(s.from) && QString(a[i]).replace(s.from, s.to) == b[i]) {
                changed[s.from] << a[i].section(u' ', 1, 2);
                explained = true;
                break;
            }
        }
        EXPECT_TRUE(explained) << qPrintable(a[i]) << " / " << qPrintable(b[i]);
    }
    return changed;
}

QStringList legDistanceCells()
{
    QStringList cells;
    for (int k = 0; k <= 14; ++k) {
        const QString rows = QStringLiteral("%1-%2").arg(14 + 2 * k).arg(15 + 2 * k);
        cells << QStringLiteral("C-C ") + rows << QStringLiteral("Q-R ") + rows;
    }
    return cells;
}

TEST(FormModelVariants, KilometresChangeTheSpeedInputAndEveryDistance)
{
    const MyFormLayout& v3 = model("VKSv3");
    const MyFormLayout& km = model("VKSv3_km");
    EXPECT_EQ(boxLines(km), boxLines(v3));
    EXPECT_EQ(textAreaLines(km), textAreaLines(v3));
    EXPECT_EQ(tabLines(km), tabLines(v3));

    const auto labels = differences(labelLines(v3), labelLines(km),
                                    {{" form-label-fb", " form-label-gs-kmh"},
                                     {" form-label-leg-distance-nm", " form-label-leg-distance-km"}});
    EXPECT_EQ(labels.value(" form-label-fb"), QStringList({"E-E 1-1", "U-U 1-1"}));
    EXPECT_EQ(labels.value(" form-label-leg-distance-nm"), QStringList({"C-C 12-12", "Q-R 12-12"}));
    EXPECT_EQ(labels.size(), 2);

    const auto fields = differences(fieldLines(v3), fieldLines(km),
                                    {{" base.factor name=", " ground.speed.kmh name="},
                                     {" checkpoint.distance.nm[", " checkpoint.distance.km["},
                                     {" leg.distance.nm[", " leg.distance.km["}});
    EXPECT_EQ(fields.value(" base.factor name="), QStringList({"E-E 2-2", "U-U 2-2"}));
    EXPECT_EQ(fields.value(" checkpoint.distance.nm["), QStringList({"C-C 44-45", "Q-R 44-45"}));
    EXPECT_EQ(fields.value(" leg.distance.nm["), legDistanceCells());
    EXPECT_EQ(fields.size(), 3);
}

TEST(FormModelVariants, KnotsChangeOnlyTheSpeedInput)
{
    const MyFormLayout& v3 = model("VKSv3");
    const MyFormLayout& kn = model("VKSv3_kn");
    EXPECT_EQ(boxLines(kn), boxLines(v3));
    EXPECT_EQ(textAreaLines(kn), textAreaLines(v3));
    EXPECT_EQ(tabLines(kn), tabLines(v3));
    const auto labels = differences(labelLines(v3), labelLines(kn), {{" form-label-fb", " form-label-gs-kn"}});
    EXPECT_EQ(labels.value(" form-label-fb"), QStringList({"E-E 1-1", "U-U 1-1"}));
    EXPECT_EQ(labels.size(), 1);
    const auto fields = differences(fieldLines(v3), fieldLines(kn), {{" base.factor name=", " ground.speed.kn name="}});
    EXPECT_EQ(fields.value(" base.factor name="), QStringList({"E-E 2-2", "U-U 2-2"}));
    EXPECT_EQ(fields.size(), 1);
}

TEST(FormModelVariants, VersionTwoKeepsTheHeaderZonesAndFuelOfVersionOne)
{
    const QStringList v1Boxes = boxLines(model("VKSv1"));
    const QStringList v2Boxes = boxLines(model("VKSv2"));
    // Boxes: the header, weather, zone and fuel frames (29 items) are version 1's.
    EXPECT_EQ(v2Boxes.mid(0, 29), v1Boxes.mid(0, 29));
    EXPECT_NE(v2Boxes.mid(29, 2), v1Boxes.mid(29, 2));

    // Labels: the header, weather, zone and fuel titles (51 items) and the time titles (4) are version 1's; the
    // leg titles move from row 11 to row 12 and the product labels from row 33 to 46.
    const QStringList v1Labels = labelLines(model("VKSv1"));
    const QStringList v2Labels = labelLines(model("VKSv2"));
    EXPECT_EQ(v2Labels.mid(0, 51), v1Labels.mid(0, 51));
    QStringList legTitles = v1Labels.mid(51, 8);
    legTitles.replaceInStrings(QStringLiteral(" 11-11 "), QStringLiteral(" 12-12 "));
    EXPECT_EQ(v2Labels.mid(51, 8), legTitles);
    EXPECT_EQ(v2Labels.mid(59, 4), v1Labels.mid(59, 4));
    QStringList productLabels = v1Labels.mid(v1Labels.size() - 2);
    productLabels.replaceInStrings(QStringLiteral(" 33-33 "), QStringLiteral(" 46-46 "));
    EXPECT_EQ(v2Labels.mid(v2Labels.size() - 2), productLabels);
    // Between them, only the totals' titles: version 2 has no distance and time units there.
    EXPECT_EQ(v2Labels.mid(63, 2), QStringList({"label B-B 44-45 0x32 bold 8 black form-label-total",
                                                "label N-N 44-45 0x32 bold 8 black form-label-total"}));

    // Fields: the headers and the fuel values (15 items) and the zones (28 items after the date and totals).
    const QStringList v1Fields = fieldLines(model("VKSv1"));
    const QStringList v2Fields = fieldLines(model("VKSv2"));
    EXPECT_EQ(v2Fields.mid(0, 15), v1Fields.mid(0, 15));
    EXPECT_EQ(v2Fields.mid(21, 28), v1Fields.mid(21, 28));
    EXPECT_EQ(v2Fields.mid(15, 2), QStringList({"field A-D 46-46 0x33 plain 6 black date",
                                                "field M-P 46-46 0x33 plain 6 black date"}));

    // Text areas: the notes come first, then the comments.
    const QStringList v2Areas = textAreaLines(model("VKSv2"));
    EXPECT_EQ(v2Areas.mid(0, 2), QStringList({"textarea A-K 11-11 0x11 plain 8 black notes.left grows=11",
                                              "textarea M-W 11-11 0x11 plain 8 black notes.right grows=11"}));
    EXPECT_EQ(model("VKSv2").columnSizes(), model("VKSv1").columnSizes());
}

// The lines of one half of a club form's list.
QStringList half(const QStringList& lines, bool left)
{
    return left ? lines.mid(0, lines.size() / 2) : lines.mid(lines.size() / 2);
}

TEST(FormModelVariants, PWXSplitsTheCommentOfKLV)
{
    const MyFormLayout& klv = model("KLV");
    const MyFormLayout& pwx = model("PWX");
    EXPECT_EQ(fieldLines(pwx), fieldLines(klv));
    EXPECT_EQ(tabLines(pwx), tabLines(klv));

    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left half" : "right half");
        const int shift = left ? 0 : 13;
        auto column = [shift](char letter) { return QChar(char16_t(letter + shift)); };

        // Boxes: the times, weather blocks and waypoint title (39 items) are KLV's.
        const QStringList klvBoxes = half(boxLines(klv), left);
        const QStringList pwxBoxes = half(boxLines(pwx), left);
        EXPECT_EQ(pwxBoxes.mid(0, 39), klvBoxes.mid(0, 39));
        // The line boxes, totals' titles and foot too, around the new comment frames.
        EXPECT_EQ(pwxBoxes.mid(43, 51), klvBoxes.mid(41, 51));
        EXPECT_EQ(pwxBoxes.mid(pwxBoxes.size() - 2), klvBoxes.mid(klvBoxes.size() - 2));

        // Labels: KLV's without its title, with the two comment titles after the time title.
        QStringList expected = half(labelLines(klv), left);
        EXPECT_EQ(expected.takeFirst(),
                  QStringLiteral("label %1-%2 1-1 0x33 bold 8 darkgray form-label-klv-title").arg(column('E'), column('H')));
        expected.insert(23, QStringLiteral("label %1-%1 12-12 0x21 bold 8 darkgray form-label-pwx-radio").arg(column('J')));
        expected.insert(24, QStringLiteral("label %1-%2 12-12 0x21 bold 8 darkgray form-label-pwx-nav")
                                .arg(column('K'), column('L')));
        EXPECT_EQ(half(labelLines(pwx), left), expected);
    }
}

} // namespace
