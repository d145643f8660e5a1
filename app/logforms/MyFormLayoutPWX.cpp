#include "MyFormLayoutPWX.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The KLV form's columns but for the comments: J-L (and W-Y) are 36, 30 and 30 points.
//                                       A   B   C   D   E   F   G   H   I    J   K   L  M
constexpr int32_t pwxColumnSizes[] = {40, 28, 28, 28, 39, 25, 25, 40, 40, -36, 30, 30, 5,
                                      //  N   O   P   Q   R   S   T   U   V    W   X   Y
                                      40, 28, 28, 28, 39, 25, 25, 40, 40, -36, 30, 30, 0};

} // namespace

MyFormLayoutPWX::MyFormLayoutPWX()
    : MyFormLayoutKLV({"llid.pwx", "Modele PWX", 15, pwxColumnSizes, rowSizeTable()})
{
}

void MyFormLayoutPWX::constructLogBoxItems()
{
    // Titles of the time and radio columns, then of the navigation column.
    for (const int8_t column : {'H', 'J'})
        addBoxItemWithLeft(column, column, 12, 12, std::nullopt);
    addBoxItemWithLeft('K', 'L', 12, 12, std::nullopt);
    addBoxItemWithLeft('H', 'H', 13, 13, yellow());
    constructLineBoxItems();
    addBoxItemWithLeft('J', 'J', 13, 36, std::nullopt);
    addBoxItemWithLeft('K', 'L', 13, 36, std::nullopt);
    constructFootBoxItems();
}

void MyFormLayoutPWX::constructCommentTitleLabelItems()
{
    addLabelItemWithLeft('J', 'J', 12, 12, 0x21, greyText(8), u"form-label-pwx-radio"_s);
    addLabelItemWithLeft('K', 'L', 12, 12, 0x21, greyText(8), u"form-label-pwx-nav"_s);
}

void MyFormLayoutPWX::constructCommentTextAreaItems(int32_t firstLine)
{
    // Both comments beside their line, from the line to the leg that leaves it.
    for (int32_t k = 0; k <= 7; ++k) {
        addTextAreaItemWithTag(at(MyTagCheckpointCommentRadio, firstLine + k), 'J', 'J', 13 + 3 * k, 15 + 3 * k, 0x11,
                               MyTextAttr::plain(7), 36);
        addTextAreaItemWithTag(at(MyTagCheckpointCommentNav, firstLine + k), 'K', 'L', 13 + 3 * k, 15 + 3 * k, 0x11,
                               MyTextAttr::plain(7), 36);
    }
}
