/*
 * Walks a KML text with a streaming XML reader and collects a message for what breaks the allowed
 * nesting. A stack of open elements carries the state: a start tag is judged against the table
 * entry of the element on top, character data is gathered there, and the end tag judges the
 * gathered text. A problem does not stop the walk, so one call can report several, while malformed
 * XML ends it with a final message. Minimum counts are checked for coordinate tuples but not for
 * child elements.
 */
#pragma once
// A check of KML text against the part of the OGC KML 2.2 schema that a route export uses (no copy of the
// schema file is packaged for this system): the namespace, which element may hold which, in the schema's order
// and number, text-only elements, the enumerations, and coordinate tuples "lon,lat[,alt]" within range.
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace kml22 {

struct Child {
    const char* name;
    // Equal ranks may be mixed freely: Folder and Placemark both have 30 inside Document, so
    // either may follow the other.
    int rank;     // position in the schema's sequence; children must come in non-decreasing rank
    int maximum;  // occurrences allowed; -1 for unbounded
};

// The content models of ogckml22.xsd for these elements (elements the export never writes are left out, which
// only makes the check stricter).
inline const QHash<QString, std::vector<Child>>& contentModels()
{
    // Built once, on the first call. An empty list marks a text-only element; value() also gives
    // an empty list for a name that is not a key.
    static const QHash<QString, std::vector<Child>> models {
        {"kml", {{"Document", 1, 1}, {"Folder", 1, 1}, {"Placemark", 1, 1}}},
        {"Document", {{"name", 0, 1}, {"description", 9, 1}, {"Folder", 30, -1}, {"Placemark", 30, -1},
                      {"Document", 30, -1}}},
        {"Folder", {{"name", 0, 1}, {"description", 9, 1}, {"Folder", 30, -1}, {"Placemark", 30, -1},
                    {"Document", 30, -1}}},
        {"Placemark", {{"name", 0, 1}, {"description", 9, 1}, {"LineString", 30, 1}, {"Point", 30, 1}}},
        {"LineString", {{"extrude", 0, 1}, {"tessellate", 1, 1}, {"altitudeMode", 2, 1}, {"coordinates", 3, 1}}},
        {"Point", {{"extrude", 0, 1}, {"altitudeMode", 2, 1}, {"coordinates", 3, 1}}},
        {"name", {}}, {"description", {}}, {"tessellate", {}}, {"altitudeMode", {}}, {"coordinates", {}},
        {"extrude", {}},
    };
    return models;
}

// Takes two or three comma-separated parts, longitude first: "5,45" passes, while "45,95" fails
// because 95 is no latitude. An empty part fails the number conversion.
inline bool isTuple(const QString& tuple)
{
    const QStringList parts = tuple.split(u',');
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    bool lonOk = false, latOk = false, altOk = true;
    const double lon = parts[0].toDouble(&lonOk);
    const double lat = parts[1].toDouble(&latOk);
    if (parts.size() == 3)
        parts[2].toDouble(&altOk);
    return lonOk && latOk && altOk && lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90;
}

// Every way in which the text departs from the structure; empty when it conforms.
inline QStringList structureProblems(const QString& text)
{
    const QString kmlNamespace = QStringLiteral("http://www.opengis.net/kml/2.2");
    QStringList problems;
    struct Open {
        QString name;
        int lastRank = -1;
        QHash<QString, int> counts;
        QString text;
    };
    std::vector<Open> stack;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString();
            if (reader.namespaceUri() != kmlNamespace)
                problems << name + " is not in the KML 2.2 namespace";
            if (!contentModels().contains(name))
                problems << name + " is not a KML element of a route export";
            if (stack.empty()) {
                if (name != u"kml")
                    problems << "the root is " + name;
            } else {
                Open& parent = stack.back();
                // value() returns a copy, which the reference keeps alive to the end of the block,
                // so the iterator found in it stays valid.
                const auto& model = contentModels().value(parent.name);
                const auto child = std::find_if(model.begin(), model.end(),
                                                [&](const Child& c) { return name == QLatin1String(c.name); });
                if (child == model.end()) {
                    problems << name + " may not be inside " + parent.name;
                } else {
                    if (child->rank < parent.lastRank)
                        problems << name + " comes too late inside " + parent.name;
                    // Set even after a late child: a description (9) after a Placemark (30) lowers
                    // it to 9, so a Placemark after that is not reported as well.
                    parent.lastRank = child->rank;
                    // The first test short-circuits, so unbounded children, with -1, are not
                    // counted.
                    if (child->maximum >= 0 && ++parent.counts[name] > child->maximum)
                        problems << "too many " + name + " inside " + parent.name;
                }
            }
            // Unknown and misplaced elements are pushed too, so that each end tag pops its own
            // start. The push may move the entries, which ends the use of parent above.
            stack.push_back(Open {name, -1, {}, {}});
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stack.empty()) {
                if (!contentModels().value(stack.back().name).empty() && !reader.isWhitespace())
                    problems << "text inside " + stack.back().name;
                // The reader may deliver one element's text in several pieces, so they are joined
                // and judged at the end tag.
                stack.back().text += reader.text();
            }
            break;
        case QXmlStreamReader::EndElement: {
            // Copied before the pop; afterwards the top of the stack is the parent, which the
            // coordinates branch reads as owner.
            const Open element = stack.back();
            stack.pop_back();
            if (element.name == u"tessellate" || element.name == u"extrude") {
                if (!QStringList {"0", "1", "true", "false"}.contains(element.text))
                    problems << element.name + " is not a boolean: " + element.text;
            } else if (element.name == u"altitudeMode") {
                if (!QStringList {"clampToGround", "relativeToGround", "absolute"}.contains(element.text))
                    problems << "unknown altitude mode " + element.text;
            } else if (element.name == u"coordinates") {
                const QStringList tuples = element.text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
                for (const QString& tuple : tuples)
                    if (!isTuple(tuple))
                        problems << "bad coordinate tuple " + tuple;
                const QString owner = stack.empty() ? QString() : stack.back().name;
                if (owner == u"Point" && tuples.size() != 1)
                    problems << "a point needs exactly one tuple";
                if (owner == u"LineString" && tuples.size() < 2)
                    problems << "a line string needs two tuples or more";
            }
            break;
        }
        default:
            break;
        }
    }
    // An error also makes atEnd() true, so the loop ends and the message is added here.
    if (reader.hasError())
        problems << "not well-formed: " + reader.errorString();
    return problems;
}

} // namespace kml22
