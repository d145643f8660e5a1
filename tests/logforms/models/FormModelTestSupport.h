#pragma once
// Helpers of the form model tests: the eight models by short name, tags without their common prefix, and a text
// dump of a model, one line per item in list order, then the tab maps.
//
// The tests run without the string tables, so that every label shows its key and the tests can compare keys.
#include "MyFormLayout.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace formtest {

struct Model {
    const char* shortName; // the name the tag and label-key tables use: "Basic", "VKSv3_km"...
    const MyFormLayout* layout;
};

// The eight models, in menu order.
const std::vector<Model>& models();
const MyFormLayout& model(const char* shortName);

// "com.vks.ventrel.tag.leg.time[3]" -> "leg.time[3]".
QString shortTag(const QString& tag);
// The full tag or name of a short one.
QString fullTag(const QString& shortTag);

// "A-K 1-1"
QString cellText(const MyCellInfo& cell);
QString boxLine(const MyBoxLayoutItem& item);
QString labelLine(const MyLabelLayoutItem& item);
QString fieldLine(const MyFieldLayoutItem& item);
QString textAreaLine(const MyTextAreaLayoutItem& item);

// Each list of a model as dump lines.
QStringList boxLines(const MyFormLayout& layout);
QStringList labelLines(const MyFormLayout& layout);
QStringList fieldLines(const MyFormLayout& layout);
QStringList textAreaLines(const MyFormLayout& layout);
// "next a -> b" and "prev b -> a" lines, sorted.
QStringList tabLines(const MyFormLayout& layout);

QString dump(const MyFormLayout& layout);

// The number of columns and rows of a model's grid.
int columnCount(const MyFormLayout& layout);
int rowCount(const MyFormLayout& layout);

} // namespace formtest
