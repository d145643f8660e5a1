/*
 * Collects a form's items and tab steps while the model's construct operations run, then answers
 * lookups, paging and paper orientation from them and from the model's constants. The add
 * operations append to the lists and pass each cell through shiftedCell(), so the column shift in
 * force at that moment is the one that counts. The constant operations here are fallbacks that log
 * and return an empty value, to be overridden by each model.
 */
#include "MyFormLayout.h"

#include "LogFormsLog.h"
#include "MyLocalizedString.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QRectF>
#include <cmath>

MyFormLayout::MyFormLayout() = default;

MyFormLayout::~MyFormLayout() = default;

// Calls pure virtual operations, so it can run only once the derived object is complete, not from
// the base constructor. A second call would append the items again.
void MyFormLayout::construct()
{
    constructBoxItems();
    constructLabelItems();
    constructFieldItems();
    constructTextAreaItems();
    constructNextTagDictionary();
}

// The order of adding decides between fields that share a tag: the Basic form has its base factor
// in G5 and S5, and G5 is found. The pointer refers into the list, so it holds only while no item
// is added.
const MyFieldLayoutItem* MyFormLayout::searchFieldWithTag(const QString& tag) const
{
    for (const MyFieldLayoutItem& item : _fieldItemArray) {
        if (item.tag() == tag)
            return &item;
    }
    for (const MyTextAreaLayoutItem& item : _textAreaItemArray) {
        if (item.tag() == tag)
            return &item;
    }
    return nullptr;
}

// Replacing one direction leaves the other alone. In the Basic form two names lead to
// MyNameCheckpointName10; both forward steps stay, but the way back goes to MyNameBaseFactorRight,
// which was set last.
void MyFormLayout::setName(const QString& name, const QString& nextName)
{
    _nextNameDictionary.insert(name, nextName);
    _prevNameDictionary.insert(nextName, name);
}

// With a capacity of 21, index 20 gives 1 and index 21 gives 2. The capacity must not be 1, which
// would divide by zero.
int32_t MyFormLayout::pageIndexForWayPointIndex(int32_t wayPointIndex) const
{
    const int32_t linesPerPage = wayPointCapacity() - 1;
    const int32_t quotient = wayPointIndex / linesPerPage;
    const int32_t remainder = wayPointIndex % linesPerPage;
    return remainder >= 1 ? quotient + 1 : quotient;
}

int32_t MyFormLayout::wayPointIndexForPageIndex(int32_t pageIndex, int32_t tagIndex) const
{
    return tagIndex + pageIndex * (wayPointCapacity() - 1);
}

// With a capacity of 21, 21 waypoints take one page and 22 take two; none or a single one gives 0.
int32_t MyFormLayout::pageCountForWayPointCount(int32_t wayPointCount) const
{
    return pageIndexForWayPointIndex(wayPointCount - 1);
}

unsigned MyFormLayout::orientationForPrintInfo(const QPageLayout& printInfo) const
{
    const QSizeF form = size();
    const QRectF printable = printInfo.paintRect(QPageLayout::Point);
    const float formRatio = float(form.height() / form.width());
    const float paperRatio = float(printable.height() / printable.width());
    // A square counts as wide. An 800 by 560 form has ratio 0.7, so paper of ratio 1.4 gives 1.
    if ((formRatio <= 1 && paperRatio <= 1) || (formRatio > 1 && paperRatio > 1))
        return 0;
    return 1;
}

namespace {

double sumOfAbsoluteSizes(const int32_t* sizes)
{
    double sum = 0;
    if (sizes) {
        // Elastic sizes are negative and would shrink the sum without abs(): 46, -39, 28 add up to
        // 113.
        for (; *sizes != 0; ++sizes)
            sum += float(std::abs(*sizes));
    }
    return sum;
}

} // namespace

QSizeF MyFormLayout::size() const
{
    return {sumOfAbsoluteSizes(columnSizes()), sumOfAbsoluteSizes(rowSizes())};
}

MyCellInfo MyFormLayout::shiftedCell(int8_t left, int8_t right, int32_t top, int32_t bottom) const
{
    // Column letters wrap as bytes, as the stored cell does.
    return {int8_t(left + _colDelta), int8_t(right + _colDelta), top, bottom};
}

void MyFormLayout::addBoxItemWithLeft(int8_t left, int8_t right, int32_t top, int32_t bottom,
                                      std::optional<QColor> color)
{
    _boxItemArray.emplace_back(shiftedCell(left, right, top, bottom), std::move(color));
}

void MyFormLayout::addLabelItemWithLeft(int8_t left, int8_t right, int32_t top, int32_t bottom, uint8_t alignment,
                                        const MyTextAttr& textAttr, const QString& labelId)
{
    // The text is looked up once, while the model is built, and the shared instance keeps it.
    _labelItemArray.emplace_back(MyLocalizedString(labelId), shiftedCell(left, right, top, bottom), alignment,
                                 textAttr);
}

// A name of its own lets the tab order tell apart two fields that show the same tag.
void MyFormLayout::addFieldItemWithName(const QString& name, const QString& tag, int8_t left, int8_t right,
                                        int32_t top, int32_t bottom, uint8_t alignment, const MyTextAttr& textAttr)
{
    _fieldItemArray.emplace_back(name, tag, shiftedCell(left, right, top, bottom), alignment, textAttr);
}

void MyFormLayout::addFieldItemWithTag(const QString& tag, int8_t left, int8_t right, int32_t top, int32_t bottom,
                                       uint8_t alignment, const MyTextAttr& textAttr)
{
    _fieldItemArray.emplace_back(tag, shiftedCell(left, right, top, bottom), alignment, textAttr);
}

void MyFormLayout::addTextAreaItemWithTag(const QString& tag, int8_t left, int8_t right, int32_t top,
                                          int32_t bottom, uint8_t alignment, const MyTextAttr& textAttr,
                                          int32_t lowerMostLevel)
{
    _textAreaItemArray.emplace_back(tag, shiftedCell(left, right, top, bottom), alignment, textAttr, lowerMostLevel);
}

int32_t MyFormLayout::wayPointCapacity() const
{
    MyLog(lcLogForms, "%s should be subclassed", "-[MyFormLayout wayPointCapacity]");
    return 0;
}

const int32_t* MyFormLayout::columnSizes() const
{
    MyLog(lcLogForms, "%s should be subclassed", "-[MyFormLayout columnSizes]");
    return nullptr;
}

const int32_t* MyFormLayout::rowSizes() const
{
    MyLog(lcLogForms, "%s should be subclassed", "-[MyFormLayout rowSizes]");
    return nullptr;
}

QString MyFormLayout::identifier() const
{
    MyLog(lcLogForms, "%s should be subclassed", "-[MyFormLayout identifier]");
    return {};
}

QString MyFormLayout::title() const
{
    MyLog(lcLogForms, "%s should be subclassed", "-[MyFormLayout title]");
    return {};
}

// The application name and version must be set before the first model is made, as its labels take
// this text during construction.
QString MyFormLayout::productLabel()
{
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion();
}
