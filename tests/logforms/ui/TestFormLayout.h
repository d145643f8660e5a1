#pragma once
// A small log-form model for the widget and form view tests, 783 x 559 points like the application's models, on
// a grid of plain sizes (columns A-G of 100 points, H of 83; rows 1-27 of 20 points, row 28 of 19), so that a
// form view of 784 x 560 lays it out at scale 1:
// - boxes: yellow A1-A2 (the form's top left corner), plain A5-B6, yellow E10-F20 (under the text area);
// - a label at C1;
// - fields on row 4: the date (A, left bottom), checkpoint names 0 (B) and 1 (C), the computed heading of line 0
//   (D), two speed inputs (base factor in E, knots in F), the departure name named "departure.name.left" in G
//   and, over it, the destination name under the same name in G-H;
// - the text area notes.left on E-F 10-11, growing down to row 16;
// - tab chains name[0] -> heading[0] -> name[1] -> name[0], and date -> knots -> date.
#include "MyFormLayout.h"
#include "MyFormTags.h"

#include <QRectF>
#include <QString>

#include <array>

namespace uitest {

inline QString indexed(const QString& tag, int index)
{
    return MyIndexedTagFromTagAndIndex(tag, index);
}

// The model's fields of line 0 and 1.
inline const QString name0 = indexed(MyTagCheckpointName, 0);
inline const QString name1 = indexed(MyTagCheckpointName, 1);
inline const QString heading0 = indexed(MyTagLegHeading, 0);

class TestFormLayout : public MyFormLayout {
public:
    static const TestFormLayout& sharedInstance() { return makeSharedInstance<TestFormLayout>(); }

    int32_t wayPointCapacity() const override { return 15; }
    const int32_t* columnSizes() const override
    {
        static const int32_t sizes[] = {100, 100, 100, 100, 100, 100, 100, 83, 0};
        return sizes;
    }
    const int32_t* rowSizes() const override
    {
        static const std::array<int32_t, 29> sizes = [] {
            std::array<int32_t, 29> rows {};
            for (int i = 0; i < 27; ++i)
                rows[size_t(i)] = 20;
            rows[27] = 19;
            return rows;
        }();
        return sizes.data();
    }
    QString identifier() const override { return QStringLiteral("llid.test"); }
    QString title() const override { return QStringLiteral("Modele Test"); }

    // The rectangle of a cell range at scale 1 in a flipped view, by hand: one point wider and taller than the
    // cells.
    static QRectF cellRect(char left, char right, int top, int bottom)
    {
        return QRectF((left - 'A') * 100, (top - 1) * 20, (right - left + 1) * 100 + 1, (bottom - top + 1) * 20 + 1);
    }

private:
    friend class MyFormLayout;
    TestFormLayout() = default;

    void constructBoxItems() override
    {
        addBoxItemWithLeft('A', 'A', 1, 2, QColor(255, 255, 0));
        addBoxItemWithLeft('A', 'B', 5, 6, std::nullopt);
        addBoxItemWithLeft('E', 'F', 10, 20, QColor(255, 255, 0));
    }
    void constructLabelItems() override
    {
        addLabelItemWithLeft('C', 'C', 1, 1, 0x31, MyTextAttr::plain(9), QStringLiteral("form-label-fb"));
    }
    void constructFieldItems() override
    {
        addFieldItemWithTag(MyTagDate, 'A', 'A', 4, 4, 0x21, MyTextAttr::plain(9));
        addFieldItemWithTag(name0, 'B', 'B', 4, 4, 0x31, MyTextAttr::plain(9));
        addFieldItemWithTag(name1, 'C', 'C', 4, 4, 0x32, MyTextAttr::plain(9));
        addFieldItemWithTag(heading0, 'D', 'D', 4, 4, 0x33, MyTextAttr::plain(9));
        addFieldItemWithTag(MyTagBaseFactor, 'E', 'E', 4, 4, 0x32, MyTextAttr::plain(9));
        addFieldItemWithTag(MyTagGroundSpeedKn, 'F', 'F', 4, 4, 0x32, MyTextAttr::plain(9));
        addFieldItemWithName(MyNameDepartureNameLeft, MyTagDepartureName, 'G', 'G', 4, 4, 0x31, MyTextAttr::plain(9));
        addFieldItemWithName(MyNameDepartureNameLeft, MyTagDestinationName, 'G', 'H', 4, 4, 0x31,
                             MyTextAttr::plain(9));
    }
    void constructTextAreaItems() override
    {
        addTextAreaItemWithTag(MyTagNotesLeft, 'E', 'F', 10, 11, 0x11, MyTextAttr::plain(9), 16);
    }
    void constructNextTagDictionary() override
    {
        setName(name0, heading0);
        setName(heading0, name1);
        setName(name1, name0);
        setName(MyTagDate, MyTagGroundSpeedKn);
        setName(MyTagGroundSpeedKn, MyTagDate);
    }
};

} // namespace uitest
