/*
 * A Qt table model over a list of shared items, which also drives the selection of the table it
 * feeds. New items arrive through populateWithItemArray(), which sorts them by the current sort
 * keys and restores the selection; a header click reaches sort(), which reorders the keys and the
 * rows. State icons are worked out on demand from the audit report, so a new report needs just a
 * repaint of the first column. Selection changes reach listeners through selectionDidChange(),
 * held back while a refill is in progress. setTableView() comes first: without a table there is no
 * selection to read or to set.
 */
#include "MyAtlasTableDataSource.h"

#include "AtlasWindowLog.h"
#include "MyAerodromeListing.h"
#include "MyAtlasChartItem.h"
#include "MyAtlasStateImages.h"
#include "MyLocalizedString.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>

MyAtlasTableDataSource::MyAtlasTableDataSource(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void MyAtlasTableDataSource::setTableView(QTableView* tableView)
{
    _outletTableView = tableView;
    // The selection model exists once the model is set, so the connection below has to come after
    // this line.
    tableView->setModel(this);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Enabling sorting makes the view call sort() at once with the header's current indicator, so
    // the indicator is set first; the initial order is then by name, ascending.
    tableView->horizontalHeader()->setSortIndicator(NameColumn, Qt::AscendingOrder);
    tableView->setSortingEnabled(true);
    connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!_refilling)
            emit selectionDidChange();
    });
}

int MyAtlasTableDataSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_atlasItemArray.size());
}

int MyAtlasTableDataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MyAtlasTableDataSource::data(const QModelIndex& index, int role) const
{
    // Views may ask with an invalid index, and a row past the end would read outside the list.
    if (!index.isValid() || index.row() >= _atlasItemArray.size())
        return {};
    const MyAtlasStructureItem& item = *_atlasItemArray[index.row()];
    switch (index.column()) {
    case StateColumn:
        if (role == Qt::DecorationRole) {
            const QIcon icon = stateImageForItem(item);
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        return {};
    case CodeColumn:
        return role == Qt::DisplayRole ? QVariant(item.code()) : QVariant();
    case NameColumn:
        return role == Qt::DisplayRole ? QVariant(item.name()) : QVariant();
    default:
        if (role == Qt::DisplayRole)
            MyLog(lcAtlasWindow, "%s ignored unexpected table column %d",
                  "-[MyAtlasTableDataSource tableView:objectValueForTableColumn:row:]", index.column());
        return {};
    }
}

QVariant MyAtlasTableDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case CodeColumn:
        return MyLocalizedString(QStringLiteral("atlas-table-column-code"));
    case NameColumn:
        return MyLocalizedString(QStringLiteral("atlas-table-column-name"));
    default:
        return QString();
    }
}

QIcon MyAtlasTableDataSource::stateImageForItem(const MyAtlasStructureItem& item) const
{
    // Without a report the atlas counts as in order here, so restricted aerodromes still show
    // their padlock.
    const MyAtlasAuditState state = _atlasAudit ? _atlasAudit->state() : MyAtlasAuditStateOk;
    switch (state) {
    case MyAtlasAuditStateIncomplete:
        // Icons per item make sense in an incomplete atlas, where some charts are usable and
        // others not. In the three states below, the whole atlas is concerned and rows stay
        // without an icon.
        switch (_atlasAudit->stateForAtlasStructureItem(item)) {
        case MyAtlasItemStateExpired:
            return MyAtlasStateImages::clockImage();
        case MyAtlasItemStateMissing:
            return MyAtlasStateImages::removeImage();
        default:
            return {};
        }
    case MyAtlasAuditStateExpired:
    case MyAtlasAuditStateEmpty:
    case MyAtlasAuditStateUnreadable:
        return {};
    default: {
        // Reached when the atlas is in order. Items that are not charts have no airport record, so
        // the cast decides whether there is a restriction to look up.
        auto chart = dynamic_cast<const MyAtlasChartItem*>(&item);
        return chart && chart->airportRecord()->isRestrictedStatus() ? MyAtlasStateImages::lockedImage() : QIcon();
    }
    }
}

bool MyAtlasTableDataSource::lessThan(const MyAtlasStructureItemPtr& a, const MyAtlasStructureItemPtr& b) const
{
    // The first key that tells the two items apart decides. With the initial keys, two items of
    // the same name are ordered by code. Items equal on every key give false both ways, as the
    // sort algorithm requires of a strict ordering.
    for (const SortDescriptor& descriptor : _sortDescriptors) {
        const int order = descriptor.column == NameColumn ? MyCompareAerodromeNames(a->name(), b->name())
                                                          : a->code().compare(b->code());
        if (order != 0)
            return descriptor.order == Qt::AscendingOrder ? order < 0 : order > 0;
    }
    return false;
}

void MyAtlasTableDataSource::sortItems()
{
    // Stable, so items equal on both keys keep the order they had before.
    std::stable_sort(_atlasItemArray.begin(), _atlasItemArray.end(),
                     [this](const MyAtlasStructureItemPtr& a, const MyAtlasStructureItemPtr& b) { return lessThan(a, b); });
}

void MyAtlasTableDataSource::sort(int column, Qt::SortOrder order)
{
    if (column != CodeColumn && column != NameColumn) {
        // The state column does not sort: the indicator goes back to the first key.
        if (_outletTableView) {
            // Setting the indicator makes the header signal a sort change, which would bring the
            // view back into sort(); the blocker prevents that. The key list is never empty, as
            // each removal below is followed by a prepend.
            const QSignalBlocker blocker(_outletTableView->horizontalHeader());
            _outletTableView->horizontalHeader()->setSortIndicator(_sortDescriptors.first().column,
                                                                   _sortDescriptors.first().order);
        }
        return;
    }
    // The clicked column moves to the front and the other becomes the tie-breaker: from name
    // ascending, code ascending, a click for code descending gives code descending, name
    // ascending. Removing the old entry first keeps one key per column.
    _sortDescriptors.removeIf([column](const SortDescriptor& d) { return d.column == column; });
    _sortDescriptors.prepend({column, order});

    // The same items stay selected, wherever they move.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the signal above, because views and selection models may create persistent
    // indexes in answer to it. Their items are noted by row now, since the rows mean something
    // else once the list is sorted.
    const QModelIndexList before = persistentIndexList();
    QList<MyAtlasStructureItemPtr> itemsBefore;
    for (const QModelIndex& index : before)
        itemsBefore.append(_atlasItemArray.value(index.row()));
    sortItems();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(indexOfAtlasStructureItem(itemsBefore[i]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A pilot types a code ("LFHU") or the start of a name ("peron") in whichever column he clicked last, the name
// most often: the table's own search would look in that column alone.
QModelIndexList MyAtlasTableDataSource::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                              Qt::MatchFlags flags) const
{
    // These are the exact arguments of the view's keyboard search; anything else goes to the base
    // class, so that programmatic searches keep their usual meaning.
    if (role != Qt::DisplayRole || !start.isValid() || start.model() != this || hits != 1
        || flags != Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap))
        return QAbstractTableModel::match(start, role, value, hits, flags);
    // The hit is returned in the starting column, so typing moves the current row and not the
    // current column.
    const int row = MyAerodromeRowForTypedText(_atlasItemArray, start.row(), value.toString());
    return row >= 0 ? QModelIndexList {index(row, start.column())} : QModelIndexList();
}

void MyAtlasTableDataSource::populateWithItemArray(const QList<MyAtlasStructureItemPtr>& itemArray)
{
    // Read before the reset, which clears the selection and replaces the list that the selected
    // row refers to.
    const MyAtlasStructureItemPtr selected = selectedAtlasStructureItem();
    QItemSelectionModel* selection = _outletTableView ? _outletTableView->selectionModel() : nullptr;
    {
        // One announcement for the whole refill, below.
        const QScopedValueRollback refilling(_refilling, true);
        beginResetModel();
        _atlasItemArray = itemArray;
        sortItems();
        endResetModel();
        if (selected && !_atlasItemArray.isEmpty() && selection) {
            // An item that is no longer listed gives -1, which becomes row 0.
            const int row = std::max(0, indexOfAtlasStructureItem(selected));
            selectRow(row);
        } else if (selection) {
            selection->clearSelection();
        }
    }
    // An empty list leaves nothing to show in place of the item shown.
    if (selected && !_atlasItemArray.isEmpty())
        emit selectionDidChange();
}

void MyAtlasTableDataSource::setAtlasAudit(std::shared_ptr<const MyAtlasAuditReport> report)
{
    // Reports are compared by pointer: a fresh report with the same content still refreshes the
    // icons.
    if (_atlasAudit == report)
        return;
    _atlasAudit = std::move(report);
    // An empty list has no last row to name in the signal. Announcing just the decoration of one
    // column leaves selection and scroll position alone.
    if (!_atlasItemArray.isEmpty())
        emit dataChanged(index(0, StateColumn), index(int(_atlasItemArray.size()) - 1, StateColumn),
                         {Qt::DecorationRole});
}

MyAtlasStructureItemPtr MyAtlasTableDataSource::selectedAtlasStructureItem() const
{
    if (!_outletTableView)
        return nullptr;
    const QModelIndexList rows = _outletTableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    // The table's selected row: the first one when several are.
    int row = rows.first().row();
    // The selection model promises no row order, so the smallest row is searched for.
    for (const QModelIndex& index : rows)
        row = std::min(row, index.row());
    return _atlasItemArray.value(row);
}

QList<MyAtlasStructureItemPtr> MyAtlasTableDataSource::selectedAtlasStructureItemArray() const
{
    QList<MyAtlasStructureItemPtr> items;
    if (!_outletTableView)
        return items;
    QList<int> rows;
    for (const QModelIndex& index : _outletTableView->selectionModel()->selectedRows())
        rows.append(index.row());
    // Selected rows come in the order the selection was built, not from top to bottom.
    std::sort(rows.begin(), rows.end());
    for (int row : rows)
        items.append(_atlasItemArray.value(row));
    return items;
}

int MyAtlasTableDataSource::indexOfAtlasStructureItem(const MyAtlasStructureItemPtr& item) const
{
    return item ? int(_atlasItemArray.indexOf(item)) : -1;
}

void MyAtlasTableDataSource::selectRow(int row)
{
    if (!_outletTableView || row < 0 || row >= _atlasItemArray.size())
        return;
    const QModelIndex target = index(row, CodeColumn);
    // Moves the current index along with the selection, so that arrow keys and typed searches go
    // on from this row.
    _outletTableView->selectionModel()->setCurrentIndex(
        target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    _outletTableView->scrollTo(target);
}
