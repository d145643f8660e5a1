#pragma once
// What the concrete log-form models share beyond MyFormLayout: their constant answers taken from one table per
// model, size tables written as runs of rows, and the construction patterns that their item lists repeat
// (one item per row, chains of tab steps).
#include "MyFormLayout.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>

#include <QStringList>

// The constant answers of one model.
struct MyFormIdentity {
    const char* identifier; // stored in documents and settings
    const char* title; // shown in menus
    int32_t wayPointCapacity;
    const int32_t* columnSizes; // ended by 0; a negative size is elastic
    const int32_t* rowSizes;
};

// An inclusive range of columns, by letter.
struct MyColumns {
    int8_t left;
    int8_t right;
};

// The titles of the lines of a weather block (the basic and VKS forms), top down.
inline constexpr const char* MyWeatherLabelKeys[] = {
    "form-label-meteo-info", "form-label-meteo-runway", "form-label-meteo-wind", "form-label-meteo-clouds",
    "form-label-meteo-temp",  "form-label-meteo-qnh",    "form-label-meteo-qfe"};

// A 0-ended table of Count sizes written as runs ("rows 10-31: 19"). The runs must follow each other from 1 and
// cover every entry: a gap, an overlap or a missing entry stops the build.
template <std::size_t Count>
class MyFormSizeTable {
public:
    constexpr MyFormSizeTable& set(int32_t first, int32_t last, int32_t size)
    {
        if (first != _next || last < first || last > int32_t(Count) || size == 0)
            throw std::logic_error("size runs must follow each other without gaps");
        for (int32_t i = first; i <= last; ++i)
            _sizes[std::size_t(i - 1)] = size;
        _next = last + 1;
        return *this;
    }

    constexpr std::array<int32_t, Count + 1> done() const
    {
        if (_next != int32_t(Count) + 1)
            throw std::logic_error("size runs must cover every entry");
        return _sizes; // the last entry stays 0, the end mark
    }

private:
    std::array<int32_t, Count + 1> _sizes {};
    int32_t _next = 1;
};

class MyFormLayoutModel : public MyFormLayout {
public:
    int32_t wayPointCapacity() const override { return _identity.wayPointCapacity; }
    const int32_t* columnSizes() const override { return _identity.columnSizes; }
    const int32_t* rowSizes() const override { return _identity.rowSizes; }
    QString identifier() const override { return QString::fromLatin1(_identity.identifier); }
    QString title() const override { return QString::fromLatin1(_identity.title); }

protected:
    explicit MyFormLayoutModel(const MyFormIdentity& identity);

    // The fill of highlighted boxes (value boxes to write in by hand).
    static std::optional<QColor> yellow();
    // The indexed tag of one line: at(MyTagLegTime, 3) is "...leg.time[3]".
    static QString at(const QString& tag, int32_t index) { return MyIndexedTagFromTagAndIndex(tag, index); }

    // One box for each row from top to bottom.
    void addBoxItemsOnePerRow(MyColumns columns, int32_t top, int32_t bottom, const std::optional<QColor>& color);
    // One label for each key, on consecutive rows from top down.
    template <std::size_t N>
    void addLabelItemsOnePerRow(MyColumns columns, int32_t top, uint8_t alignment, const MyTextAttr& textAttr,
                                const char* const (&labelIds)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            addLabelItemWithLeft(columns.left, columns.right, top + int32_t(i), top + int32_t(i), alignment,
                                 textAttr, QString::fromLatin1(labelIds[i]));
    }
    // One field for each tag (its name is its tag), on consecutive rows from top down.
    void addFieldItemsOnePerRow(MyColumns columns, int32_t top, uint8_t alignment, const MyTextAttr& textAttr,
                                std::initializer_list<QString> tags);
    // The tab steps names[0] -> names[1] -> names[2] ..., one step per arrow.
    void setNameChain(const QStringList& names);

private:
    MyFormIdentity _identity;
};
