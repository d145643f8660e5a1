/*
 * Implements the shared construction helpers, which expand a column range, a tag list or a name
 * list into single calls of the MyFormLayout adders.
 */
#include "MyFormLayoutModel.h"

#include "MyColor.h"

MyFormLayoutModel::MyFormLayoutModel(const MyFormIdentity& identity)
    : _identity(identity)
{
}

std::optional<QColor> MyFormLayoutModel::yellow()
{
    return MyColor::yellowColor();
}

void MyFormLayoutModel::addBoxItemsOnePerRow(MyColumns columns, int32_t top, int32_t bottom,
                                             const std::optional<QColor>& color)
{
    // Both ends count: rows 4 to 5 give two boxes, and a top below the bottom gives none.
    for (int32_t row = top; row <= bottom; ++row)
        addBoxItemWithLeft(columns.left, columns.right, row, row, color);
}

void MyFormLayoutModel::addFieldItemsOnePerRow(MyColumns columns, int32_t top, uint8_t alignment,
                                               const MyTextAttr& textAttr, std::initializer_list<QString> tags)
{
    int32_t row = top;
    for (const QString& tag : tags) {
        addFieldItemWithTag(tag, columns.left, columns.right, row, row, alignment, textAttr);
        ++row;
    }
}

void MyFormLayoutModel::setNameChain(const QStringList& names)
{
    // Three names give two steps; an empty list or a single name sets none.
    for (qsizetype i = 1; i < names.size(); ++i)
        setName(names[i - 1], names[i]);
}
