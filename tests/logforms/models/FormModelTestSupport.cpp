/*
 * Gives the model tests access to the form models by short name and turns a model into comparable
 * text. Formatters for cells, colours and attributes build one line per item, the list functions
 * apply them in list order, and the dump joins the results under headings with counts. A global
 * test environment removes the string tables before the first test, because labels take their text
 * when a model is constructed: a model built earlier would hold localized text instead of keys.
 */
#include "FormModelTestSupport.h"

#include "MyColor.h"
#include "MyFormLayoutBasic.h"
#include "MyFormLayoutKLV.h"
#include "MyFormLayoutPWX.h"
#include "MyFormLayoutVKSv1.h"
#include "MyFormLayoutVKSv2.h"
#include "MyFormLayoutVKSv3.h"
#include "MyFormLayoutVKSv3_km.h"
#include "MyFormLayoutVKSv3_kn.h"

#include <QtCore/qglobal.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

// Labels store the text of their key; without the string tables that text is the key itself.
static void unloadStringTables()
{
    // The macro declares an extern function, so it has to be used outside any namespace. That is
    // why this is a file-level function and not part of the environment class.
    Q_CLEANUP_RESOURCE(ventrel_resources);
}

namespace {

class WithoutStringTables : public ::testing::Environment {
public:
    // Runs once, after main has started and before the first test. A model must not be asked for
    // earlier, for example while a global is initialised.
    void SetUp() override { unloadStringTables(); }
};

// The variable exists so that the registration runs during static initialisation. GoogleTest takes
// ownership of the environment and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new WithoutStringTables);

QString colorText(const QColor& color)
{
    if (color == QColor(Qt::black))
        return QStringLiteral("black");
    if (color == MyTextAttr::darkGrayColor())
        return QStringLiteral("darkgray");
    // Other colours print with alpha first: QColor(255, 255, 204) becomes #ffffffcc.
    return color.name(QColor::HexArgb);
}

QString attrText(const MyTextAttr& attr)
{
    return QStringLiteral("%1 %2 %3")
        .arg(attr.isBold ? QStringLiteral("bold") : QStringLiteral("plain"))
        .arg(attr.pointSize)
        .arg(colorText(attr.color));
}

QString alignmentText(uint8_t alignment)
{
    return QStringLiteral("0x%1").arg(alignment, 2, 16, QChar(u'0'));
}

// Elastic sizes keep their minus sign, and the closing zero is left out: {40, -39, 0} gives "40
// -39". The pointer must not be null.
QString sizesText(const int32_t* sizes)
{
    QStringList parts;
    for (; *sizes != 0; ++sizes)
        parts << QString::number(*sizes);
    return parts.join(u' ');
}

// The index of the closing zero is the number of sizes before it: {100, 0} gives 1.
int countOf(const int32_t* sizes)
{
    int count = 0;
    while (sizes[count] != 0)
        ++count;
    return count;
}

} // namespace

namespace formtest {

const std::vector<Model>& models()
{
    // Filled on the first call, which also asks for the shared instances. The entries only point
    // to them.
    static const std::vector<Model> all {
        {"Basic", &MyFormLayoutBasic::sharedInstance()},       {"VKSv1", &MyFormLayoutVKSv1::sharedInstance()},
        {"VKSv2", &MyFormLayoutVKSv2::sharedInstance()},       {"VKSv3", &MyFormLayoutVKSv3::sharedInstance()},
        {"VKSv3_kn", &MyFormLayoutVKSv3_kn::sharedInstance()}, {"VKSv3_km", &MyFormLayoutVKSv3_km::sharedInstance()},
        {"KLV", &MyFormLayoutKLV::sharedInstance()},           {"PWX", &MyFormLayoutPWX::sharedInstance()}};
    return all;
}

const MyFormLayout& model(const char* shortName)
{
    for (const Model& entry : models()) {
        if (qstrcmp(entry.shortName, shortName) == 0)
            return *entry.layout;
    }
    // An unknown name throws, so a misspelt one fails the test at once instead of handing on a
    // null model.
    throw std::invalid_argument(shortName);
}

QString shortTag(const QString& tag)
{
    // The "!" marks a tag that lacks the common prefix, so it stands out in a dump. fullTag() does
    // not undo that mark.
    return tag.startsWith(MyTagPrefix) ? tag.mid(MyTagPrefix.size()) : QStringLiteral("!") + tag;
}

QString fullTag(const QString& shortTag)
{
    return MyTagPrefix + shortTag;
}

QString cellText(const MyCellInfo& cell)
{
    // The letters are stored as int8_t, which arg() would print as numbers, 65 for A; the casts
    // make them characters.
    return QStringLiteral("%1-%2 %3-%4")
        .arg(QChar(char16_t(cell.left)))
        .arg(QChar(char16_t(cell.right)))
        .arg(cell.top)
        .arg(cell.bottom);
}

QString boxLine(const MyBoxLayoutItem& item)
{
    QString fill = QStringLiteral("none");
    if (item.color())
        fill = *item.color() == MyColor::yellowColor() ? QStringLiteral("yellow") : colorText(*item.color());
    return QStringLiteral("box %1 %2").arg(cellText(item.cellInfo()), fill);
}

QString labelLine(const MyLabelLayoutItem& item)
{
    // The product label changes with the application's name and version, so a fixed text stands
    // for it. This matches only while both are the same as when the model was constructed.
    const QString text = item.text() == MyFormLayout::productLabel() ? QStringLiteral("<product label>") : item.text();
    // The call with several arguments fills all places in one pass, so a "%1" inside a label's
    // text is not replaced.
    return QStringLiteral("label %1 %2 %3 %4")
        .arg(cellText(item.cellInfo()), alignmentText(item.alignment()), attrText(item.textAttr()), text);
}

QString fieldLine(const MyFieldLayoutItem& item)
{
    QString line = QStringLiteral("field %1 %2 %3 %4")
                       .arg(cellText(item.cellInfo()), alignmentText(item.alignment()), attrText(item.textAttr()),
                            shortTag(item.tag()));
    // The name is shown only where it differs from the tag, as for two fields that show one value.
    if (item.name() != item.tag())
        line += QStringLiteral(" name=") + shortTag(item.name());
    return line;
}

QString textAreaLine(const MyTextAreaLayoutItem& item)
{
    QString line = QStringLiteral("textarea %1 %2 %3 %4 grows=%5")
                       .arg(cellText(item.cellInfo()), alignmentText(item.alignment()), attrText(item.textAttr()),
                            shortTag(item.tag()))
                       .arg(item.lowerMostLevel());
    if (item.name() != item.tag())
        line += QStringLiteral(" name=") + shortTag(item.name());
    return line;
}

namespace {

// Item is deduced from the formatter, so the two list functions' types need not be spelled out.
// The order of the list is kept.
template <class Items, class Item>
QStringList linesOf(const Items& items, QString (*line)(const Item&))
{
    QStringList lines;
    for (const Item& item : items)
        lines << line(item);
    return lines;
}

} // namespace

QStringList boxLines(const MyFormLayout& layout)
{
    return linesOf(layout.boxItemArray(), &boxLine);
}

QStringList labelLines(const MyFormLayout& layout)
{
    return linesOf(layout.labelItemArray(), &labelLine);
}

QStringList fieldLines(const MyFormLayout& layout)
{
    return linesOf(layout.fieldItemArray(), &fieldLine);
}

QStringList textAreaLines(const MyFormLayout& layout)
{
    return linesOf(layout.textAreaItemArray(), &textAreaLine);
}

QStringList tabLines(const MyFormLayout& layout)
{
    QStringList next;
    for (auto it = layout.nextNameDictionary().begin(); it != layout.nextNameDictionary().end(); ++it)
        next << QStringLiteral("next %1 -> %2").arg(shortTag(it.key()), shortTag(it.value()));
    QStringList prev;
    for (auto it = layout.prevNameDictionary().begin(); it != layout.prevNameDictionary().end(); ++it)
        prev << QStringLiteral("prev %1 -> %2").arg(shortTag(it.key()), shortTag(it.value()));
    // Sorting makes the text independent of the order in which the maps are walked.
    next.sort();
    prev.sort();
    return next + prev;
}

QString dump(const MyFormLayout& layout)
{
    QStringList lines;
    lines << QStringLiteral("model %1 \"%2\" capacity %3")
                 .arg(layout.identifier(), layout.title())
                 .arg(layout.wayPointCapacity());
    lines << QStringLiteral("columns ") + sizesText(layout.columnSizes());
    lines << QStringLiteral("rows ") + sizesText(layout.rowSizes());
    lines << QStringLiteral("boxes %1").arg(layout.boxItemArray().size()) << boxLines(layout);
    lines << QStringLiteral("labels %1").arg(layout.labelItemArray().size()) << labelLines(layout);
    lines << QStringLiteral("fields %1").arg(layout.fieldItemArray().size()) << fieldLines(layout);
    lines << QStringLiteral("textareas %1").arg(layout.textAreaItemArray().size()) << textAreaLines(layout);
    // The two counts can differ: the steps a to c and d to c alone make two next entries but one
    // previous entry.
    lines << QStringLiteral("tab %1 %2").arg(layout.nextNameDictionary().size()).arg(layout.prevNameDictionary().size())
          << tabLines(layout);
    return lines.join(u'\n') + u'\n';
}

// Only for models that supply their size lists: the base class answers null, which countOf() can't
// walk.
int columnCount(const MyFormLayout& layout)
{
    return countOf(layout.columnSizes());
}

int rowCount(const MyFormLayout& layout)
{
    return countOf(layout.rowSizes());
}

} // namespace formtest
