#pragma once
// The atlas window's item table: a state icon, the code and the name of each listed item, sorted by the table's
// sort order (by name then code until the user clicks a column; names in the French order), with the selection
// kept across refills. Typing in the table finds an item by its code, or else by its name, whichever column is
// current. Main thread.
#include "MyAtlasAuditReport.h"
#include "MyAtlasStructureItem.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QTableView>
#include <memory>

class MyAtlasTableDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { StateColumn = 0, CodeColumn = 1, NameColumn = 2, ColumnCount = 3 };

    explicit MyAtlasTableDataSource(QObject* parent = nullptr);

    // The table this source feeds: takes the model, sorting by clicked columns, and the initial sort order.
    void setTableView(QTableView* tableView);
    QTableView* tableView() const { return _outletTableView; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A click on the code or name column makes it the first sort key.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The view's type select: the first item from `start` on whose code begins with the typed text, or else whose
    // name does (case and accents aside), in the column of `start`. Other searches are the model's own.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

    // Replaces the listed items. A selected item stays selected (row 0 when it is no longer listed) and
    // scrolled into view, and the selection change is announced; with no selection before, none after. An empty
    // list selects nothing and announces nothing.
    void populateWithItemArray(const QList<MyAtlasStructureItemPtr>& itemArray);
    const QList<MyAtlasStructureItemPtr>& atlasItemArray() const { return _atlasItemArray; }

    // The report the state icons come from; a new one keeps the selected row and does not scroll.
    void setAtlasAudit(std::shared_ptr<const MyAtlasAuditReport> report);
    const std::shared_ptr<const MyAtlasAuditReport>& atlasAudit() const { return _atlasAudit; }

    MyAtlasStructureItemPtr selectedAtlasStructureItem() const;
    // In row order.
    QList<MyAtlasStructureItemPtr> selectedAtlasStructureItemArray() const;
    // The item's row, or -1 when it is not listed.
    int indexOfAtlasStructureItem(const MyAtlasStructureItemPtr& item) const;
    // Selects that row alone and scrolls it into view.
    void selectRow(int row);

    QIcon stateImageForItem(const MyAtlasStructureItem& item) const;

signals:
    // The table's selection changed (tableViewSelectionDidChange).
    void selectionDidChange();

private:
    struct SortDescriptor {
        int column;
        Qt::SortOrder order;
    };
    void sortItems();
    bool lessThan(const MyAtlasStructureItemPtr& a, const MyAtlasStructureItemPtr& b) const;

    QPointer<QTableView> _outletTableView;
    QList<MyAtlasStructureItemPtr> _atlasItemArray;
    std::shared_ptr<const MyAtlasAuditReport> _atlasAudit;
    bool _refilling = false;
    QList<SortDescriptor> _sortDescriptors {{NameColumn, Qt::AscendingOrder}, {CodeColumn, Qt::AscendingOrder}};
};
