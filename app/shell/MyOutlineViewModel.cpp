/*
 * Presents a tree of outline items, reached only through the data source, as a Qt item model. Each
 * index carries its item's address, and a null item stands for the invisible root. The data source
 * answers only downwards, so the model keeps a map from child to parent, filled when first needed
 * and dropped whenever the tree changes. The owner of the tree has to enclose each change of a
 * group's children in the matching will and did calls.
 */
#include "MyOutlineViewModel.h"

#include "MyOutlineItem.h"

#include <QFont>
#include <QIcon>

MyOutlineViewModel::MyOutlineViewModel(MyOutlineViewDataSource& dataSource, QObject* parent)
    : QAbstractItemModel(parent)
    , _dataSource(dataSource)
{
}

MyOutlineItem* MyOutlineViewModel::itemAtIndex(const QModelIndex& index) const
{
    // The index does not keep the item alive, so an index held across a change of the tree must
    // not be read.
    return index.isValid() ? static_cast<MyOutlineItem*>(index.internalPointer()) : nullptr;
}

void MyOutlineViewModel::collectParents(MyOutlineItem* item) const
{
    const int count = _dataSource.outlineViewNumberOfChildrenOfItem(item);
    for (int i = 0; i < count; ++i) {
        MyOutlineItem* child = _dataSource.outlineViewChildOfItem(i, item);
        // An item met a second time keeps its first parent, which also ends the recursion if the
        // tree should loop.
        if (!child || _parents.contains(child))
            continue;
        _parents.insert(child, item);
        collectParents(child);
    }
}

MyOutlineItem* MyOutlineViewModel::parentOf(MyOutlineItem* item) const
{
    if (!_parentsValid) {
        _parents.clear();
        collectParents(nullptr);
        _parentsValid = true;
    }
    // Null means either a top-level item or an unknown one; indexOfItem tells them apart with
    // contains().
    return _parents.value(item, nullptr);
}

QModelIndex MyOutlineViewModel::indexOfItem(MyOutlineItem* item, int column) const
{
    if (!item)
        return {};
    // Called only to bring _parents up to date.
    parentOf(item);
    if (!_parents.contains(item))
        return {};
    MyOutlineItem* parent = _parents.value(item);
    const int count = _dataSource.outlineViewNumberOfChildrenOfItem(parent);
    // The row is the place among the siblings: the second top-level group gets row 1 under the
    // null parent.
    for (int row = 0; row < count; ++row)
        if (_dataSource.outlineViewChildOfItem(row, parent) == item)
            return createIndex(row, column, item);
    return {};
}

void MyOutlineViewModel::reloadData()
{
    beginResetModel();
    _parentsValid = false;
    endResetModel();
}

void MyOutlineViewModel::reloadItem(MyOutlineItem* item, bool reloadChildren)
{
    const QModelIndex row = indexOfItem(item);
    // Announces new contents only, for all columns of the row; added or removed rows need the will
    // and did calls. A null item has no row, but its children are still visited when asked for.
    if (row.isValid())
        emit dataChanged(row, row.siblingAtColumn(ColumnCount - 1));
    if (!reloadChildren)
        return;
    const int count = _dataSource.outlineViewNumberOfChildrenOfItem(item);
    for (int i = 0; i < count; ++i)
        reloadItem(_dataSource.outlineViewChildOfItem(i, item), true);
}

// No rows to remove or insert is no change at all for the views.
void MyOutlineViewModel::willRemoveAllChildren(MyOutlineItem* group)
{
    const int count = _dataSource.outlineViewNumberOfChildrenOfItem(group);
    // Remembered for didRemoveAllChildren, which can no longer count the children. Qt's row ranges
    // are inclusive: three children are rows 0 to 2, while none would give 0 to -1.
    _changingRows = count > 0;
    if (_changingRows)
        beginRemoveRows(indexOfItem(group), 0, count - 1);
}

void MyOutlineViewModel::didRemoveAllChildren()
{
    // Dropped before endRemoveRows, during which views may already ask for parents, and dropped
    // even when no rows went.
    _parentsValid = false;
    if (_changingRows)
        endRemoveRows();
    _changingRows = false;
}

void MyOutlineViewModel::willInsertChildren(MyOutlineItem* group, int count)
{
    // Rows start at 0, which fits a group that has just been emptied: five new children are rows 0
    // to 4.
    _changingRows = count > 0;
    if (_changingRows)
        beginInsertRows(indexOfItem(group), 0, count - 1);
}

void MyOutlineViewModel::didInsertChildren()
{
    _parentsValid = false;
    if (_changingRows)
        endInsertRows();
    _changingRows = false;
}

QModelIndex MyOutlineViewModel::index(int row, int column, const QModelIndex& parent) const
{
    MyOutlineItem* parentItem = itemAtIndex(parent);
    if (row < 0 || column < 0 || column >= ColumnCount || row >= _dataSource.outlineViewNumberOfChildrenOfItem(parentItem))
        return {};
    return createIndex(row, column, _dataSource.outlineViewChildOfItem(row, parentItem));
}

QModelIndex MyOutlineViewModel::parent(const QModelIndex& child) const
{
    MyOutlineItem* item = itemAtIndex(child);
    // A top-level item has a null parent, for which indexOfItem returns the invalid index that Qt
    // expects.
    return item ? indexOfItem(parentOf(item)) : QModelIndex();
}

int MyOutlineViewModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only the first column has children.
    if (parent.column() > 0)
        return 0;
    return _dataSource.outlineViewNumberOfChildrenOfItem(itemAtIndex(parent));
}

int MyOutlineViewModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant MyOutlineViewModel::data(const QModelIndex& index, int role) const
{
    MyOutlineItem* item = itemAtIndex(index);
    if (!item)
        return {};
    const bool group = _dataSource.outlineViewIsGroupItem(item);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == NameColumn ? _dataSource.outlineViewObjectValueForTableColumn(NameColumn, item) : QVariant();
    case Qt::DecorationRole:
        return index.column() == StateColumn ? _dataSource.outlineViewObjectValueForTableColumn(StateColumn, item) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == NameColumn && !group ? _dataSource.outlineViewObjectValueForTableColumn(NameColumn, item)
                                                       : QVariant();
    case Qt::FontRole:
        if (group) {
            QFont heading;
            heading.setBold(true);
            // Headings are smaller than the default font: 10 points become 8.5.
            heading.setPointSizeF(heading.pointSizeF() * 0.85);
            return heading;
        }
        return {};
    case Qt::ForegroundRole:
        return group ? QVariant(QColor(0x70, 0x70, 0x78)) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags MyOutlineViewModel::flags(const QModelIndex& index) const
{
    MyOutlineItem* item = itemAtIndex(index);
    if (!item)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // Without this flag MyOutlineView::selectionCommand leaves the selection as it is, so a click
    // on a heading keeps the current item.
    if (_dataSource.outlineViewShouldSelectItem(item))
        flags |= Qt::ItemIsSelectable;
    return flags;
}
