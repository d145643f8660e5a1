#pragma once
// A log form model: one paper navigation-log form described as a grid of lettered columns and numbered rows with
// four ordered lists of items on inclusive cell ranges (boxes, labels, fields, text areas), the tab order between
// fields, the paging of a route's waypoints and the form's orientation on the paper. Models are single shared
// instances, read-only once made; list order is drawing order and the order of every first-match search.
//
// How to build a model
// --------------------
// Derive from MyFormLayoutModel, which answers the five constant operations from one MyFormIdentity table, and
// fill the lists in the five construct operations, each with the add operations below, in the order of the model's
// item tables:
//
//     class MyFormLayoutBasic : public MyFormLayoutModel {
//     public:
//         static const MyFormLayoutBasic& sharedInstance() { return makeSharedInstance<MyFormLayoutBasic>(); }
//     private:
//         friend class MyFormLayout;                      // makeSharedInstance() makes the one instance
//         MyFormLayoutBasic() : MyFormLayoutModel(basicIdentity) {} // identifier, title, capacity, sizes
//         void constructBoxItems() override;              // called once each, in this order, by
//         void constructLabelItems() override;            // makeSharedInstance(): boxes, labels, fields,
//         void constructFieldItems() override;            // text areas, then the tab order
//         void constructTextAreaItems() override;
//         void constructNextTagDictionary() override;
//     };
//
//     void MyFormLayoutBasic::constructFieldItems()
//     {
//         addFieldItemWithName(MyNameBaseFactorLeft, MyTagBaseFactor, 'G', 'G', 5, 5,
//                              MyAlignmentRight | MyAlignmentMiddle, MyTextAttr::plain(9));
//         for (int k = 0; k <= 9; ++k)
//             addFieldItemWithTag(at(MyTagLegAltitude, k), 'A', 'A', 11 + 2 * k, 11 + 2 * k, 0x32,
//                                 MyTextAttr::plain(10));
//     }
//
// - Columns are letters ('A'...'Z') and rows numbers from 1, both inclusive: 'E', 'F', 13, 14 is E-F 13-14.
// - Tags and names are the constants of MyFormTags.h; indexed tags come from MyIndexedTagFromTagAndIndex
//   (at() in a model).
// - Alignment is a byte (0x31 = left, middle; MyFormAlignment.h names the bits); text attributes are
//   MyTextAttr::plain(size) or MyTextAttr::bold(size, colour); the colour defaults to black.
// - Labels take a label key ("form-label-fb") and store its localized text; pass productLabel() for the
//   product label. Boxes take a fill colour or std::nullopt for an outline only.
// - setColDelta(13) shifts the columns of every item added after it, until setColDelta(0): a model whose two
//   halves are alike builds the right half with the left half's columns.
// - The tab order is a chain of setName(name, nextName) calls; a later call with the same name (or the same
//   next name) replaces the earlier entry.
#include "MyBoxLayoutItem.h"
#include "MyCellInfo.h"
#include "MyFieldLayoutItem.h"
#include "MyFormAlignment.h"
#include "MyFormTags.h"
#include "MyLabelLayoutItem.h"
#include "MyTextAreaLayoutItem.h"
#include "MyTextAttr.h"

#include <QColor>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QPageLayout;

class MyFormLayout {
public:
    virtual ~MyFormLayout();
    MyFormLayout(const MyFormLayout&) = delete;
    MyFormLayout& operator=(const MyFormLayout&) = delete;

    // The first field, else the first text area, whose tag equals the tag; nullptr when none.
    const MyFieldLayoutItem* searchFieldWithTag(const QString& tag) const;

    // Paging, with c = wayPointCapacity(): consecutive pages share their boundary waypoint, so page p shows
    // waypoints p(c - 1) to p(c - 1) + c - 1, and n waypoints take ceil((n - 1) / (c - 1)) pages.
    // pageIndexForWayPointIndex(i) is ceil(i / (c - 1)), the number of pages that waypoints 0 to i fill.
    int32_t pageIndexForWayPointIndex(int32_t wayPointIndex) const;
    int32_t wayPointIndexForPageIndex(int32_t pageIndex, int32_t tagIndex) const;
    int32_t pageCountForWayPointCount(int32_t wayPointCount) const;

    // 1 when the form must be turned by -90 degrees on the paper (its shape differs from the printable area's).
    unsigned orientationForPrintInfo(const QPageLayout& printInfo) const;

    // Width and height in points: the sums of the column and row sizes (elastic ones by their nominal size).
    QSizeF size() const;

    const QHash<QString, QString>& prevNameDictionary() const { return _prevNameDictionary; }
    const QHash<QString, QString>& nextNameDictionary() const { return _nextNameDictionary; }
    const std::vector<MyTextAreaLayoutItem>& textAreaItemArray() const { return _textAreaItemArray; }
    const std::vector<MyFieldLayoutItem>& fieldItemArray() const { return _fieldItemArray; }
    const std::vector<MyLabelLayoutItem>& labelItemArray() const { return _labelItemArray; }
    const std::vector<MyBoxLayoutItem>& boxItemArray() const { return _boxItemArray; }

    // Each model answers these with constants.
    virtual int32_t wayPointCapacity() const; // the waypoint lines of one page, at least 15
    virtual const int32_t* columnSizes() const; // points, ended by 0; a negative size is elastic
    virtual const int32_t* rowSizes() const;
    virtual QString identifier() const; // stored in documents and settings
    virtual QString title() const; // shown in menus

    // "<application name> <version>", printed at the foot of each half of every form.
    static QString productLabel();

protected:
    MyFormLayout();

    // The one instance of a model, made and constructed on the first call, kept for the life of the process.
    template <class Model>
    static const Model& makeSharedInstance()
    {
        static const Model* const instance = [] {
            Model* model = new Model;
            static_cast<MyFormLayout*>(model)->construct();
            return model;
        }();
        return *instance;
    }

    virtual void constructBoxItems() = 0;
    virtual void constructLabelItems() = 0;
    virtual void constructFieldItems() = 0;
    virtual void constructTextAreaItems() = 0;
    virtual void constructNextTagDictionary() = 0;

    void setColDelta(int8_t colDelta) { _colDelta = colDelta; }
    void addBoxItemWithLeft(int8_t left, int8_t right, int32_t top, int32_t bottom, std::optional<QColor> color);
    void addLabelItemWithLeft(int8_t left, int8_t right, int32_t top, int32_t bottom, uint8_t alignment,
                              const MyTextAttr& textAttr, const QString& labelId);
    void addFieldItemWithName(const QString& name, const QString& tag, int8_t left, int8_t right, int32_t top,
                              int32_t bottom, uint8_t alignment, const MyTextAttr& textAttr);
    void addFieldItemWithTag(const QString& tag, int8_t left, int8_t right, int32_t top, int32_t bottom,
                             uint8_t alignment, const MyTextAttr& textAttr);
    void addTextAreaItemWithTag(const QString& tag, int8_t left, int8_t right, int32_t top, int32_t bottom,
                                uint8_t alignment, const MyTextAttr& textAttr, int32_t lowerMostLevel);
    // Records the tab step name -> nextName.
    void setName(const QString& name, const QString& nextName);

private:
    // Fills the lists, in the order every model relies on.
    void construct();
    MyCellInfo shiftedCell(int8_t left, int8_t right, int32_t top, int32_t bottom) const;

    std::vector<MyBoxLayoutItem> _boxItemArray;
    std::vector<MyLabelLayoutItem> _labelItemArray;
    std::vector<MyFieldLayoutItem> _fieldItemArray;
    std::vector<MyTextAreaLayoutItem> _textAreaItemArray;
    QHash<QString, QString> _nextNameDictionary;
    QHash<QString, QString> _prevNameDictionary;
    int8_t _colDelta = 0;
};
