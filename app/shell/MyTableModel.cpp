/*
 * Stands between a data source and a Qt view: cell values are asked of the data source on each
 * read, and the row count is the one thing about the rows kept here. That count changes in
 * reloadData alone, so rows added or removed in the data source stay unknown to the view until it
 * is called. The column's kind decides which roles get an answer and how an edit is read back
 * before it goes to the data source. Dragged rows and drops are passed on as row numbers.
 */
#include "MyTableModel.h"

#include <QMimeData>

#include <algorithm>

// The data source is held by reference and must outlive the model. The table has no rows until the
// first reloadData.
MyTableModel::MyTableModel(MyTableDataSource& dataSource, QList<MyTableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , _dataSource(dataSource)
    , _columns(std::move(columns))
{
}

// Rows beyond the new count go (and leave the selection), new rows come at the end; the others show their new
// values and stay selected by number.
void MyTableModel::reloadData()
{
    const int count = std::max(0, _dataSource.numberOfRows());
    // Going from 5 rows to 3 removes rows 3 to 4, and from 3 to 5 inserts them. The count must
    // change between the begin and end calls, as the view relies on them to keep its selection and
    // indexes in step.
    if (count < _rowCount) {
        beginRemoveRows(QModelIndex(), count, _rowCount - 1);
        _rowCount = count;
        endRemoveRows();
    } else if (count > _rowCount) {
        beginInsertRows(QModelIndex(), _rowCount, count - 1);
        _rowCount = count;
        endInsertRows();
    }
    // An empty table has no last cell to name, so nothing is announced.
    if (count > 0)
        emit dataChanged(index(0, 0), index(count - 1, columnCount() - 1));
}

int MyTableModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so a valid parent must answer 0, or Qt would take the table for a
    // tree.
    return parent.isValid() ? 0 : _rowCount;
}

int MyTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_columns.size());
}

QVariant MyTableModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the count of the last reload, not against the data source's
    // present one.
    if (!index.isValid() || index.row() >= _rowCount || index.column() >= _columns.size())
        return {};
    const MyTableColumn& column = _columns[index.column()];
    switch (column.kind) {
    case MyTableColumn::Kind::Text:
        // Editing starts from the same formatted text as is shown, which is what setData compares
        // the edited text with.
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            const QVariant value = _dataSource.objectValue(index.column(), index.row());
            return column.format ? column.format(value) : value.toString();
        }
        return {};
    case MyTableColumn::Kind::PopUp: {
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::DecorationRole)
            return {};
        const QVariant value = _dataSource.objectValue(index.column(), index.row());
        // An editor gets the bare index, while display and decoration turn it into a title or an
        // image.
        if (role == Qt::EditRole)
            return value;
        // An invalid value would read as 0 and show the first choice, hence the -1. An index
        // outside the lists, such as 5 among 3 titles, shows an empty text and no image.
        const int choice = value.isValid() ? value.toInt() : -1;
        if (role == Qt::DecorationRole)
            return choice >= 0 && choice < column.popUpImages.size() ? QVariant(column.popUpImages[choice]) : QVariant();
        return choice >= 0 && choice < column.popUpTitles.size() ? column.popUpTitles[choice] : QString();
    }
    case MyTableColumn::Kind::CheckBox:
        if (role == Qt::CheckStateRole)
            return _dataSource.objectValue(index.column(), index.row()).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    return {};
}

// False means that the data source was not called: a bad index, a column that is not editable, a
// role that does not suit the kind, or a text that parse refuses.
bool MyTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= _rowCount || index.column() >= _columns.size())
        return false;
    const MyTableColumn& column = _columns[index.column()];
    if (!column.editable)
        return false;
    QVariant objectValue;
    switch (column.kind) {
    case MyTableColumn::Kind::Text: {
        if (role != Qt::EditRole)
            return false;
        const QString text = value.toString();
        // An edit that changes nothing records nothing: the text is compared, not the value it reads as, which a
        // coordinate shown to the second would change.
        if (text == data(index, Qt::EditRole).toString())
            return true;
        if (column.parse) {
            const std::optional<QVariant> parsed = column.parse(text);
            if (!parsed)
                return false;
            objectValue = *parsed;
        } else {
            objectValue = text;
        }
        break;
    }
    case MyTableColumn::Kind::PopUp:
        if (role != Qt::EditRole)
            return false;
        objectValue = value.toInt();
        break;
    case MyTableColumn::Kind::CheckBox:
        if (role != Qt::CheckStateRole)
            return false;
        // The state arrives as a number, 2 for checked; 0 and the partial state 1 both become
        // false.
        objectValue = value.toInt() == Qt::Checked;
        break;
    }
    _dataSource.setObjectValue(objectValue, index.column(), index.row());
    // The cell shows what the data source holds now, the new value or, for a refused edit, the former one.
    emit dataChanged(index, index);
    // setObjectValue reports nothing back, so this is true even when the data source kept its
    // former value.
    return true;
}

QVariant MyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < _columns.size())
        return _columns[section].title;
    // Row headers come from Qt's default, which numbers them from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags MyTableModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the empty area around the cells; it must accept drops for a
    // drop below the last row to reach dropMimeData.
    if (!index.isValid())
        return _dataSource.acceptedDropTypes().isEmpty() ? Qt::NoItemFlags : Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const MyTableColumn& column = _columns[index.column()];
    // A check box is toggled in place through CheckStateRole, so it is not marked editable and
    // opens no editor.
    if (column.editable)
        flags |= column.kind == MyTableColumn::Kind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    // Dragging depends on the drop types too: rows of a data source that accepts no drop cannot be
    // dragged.
    if (!_dataSource.acceptedDropTypes().isEmpty())
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

QModelIndexList MyTableModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                    Qt::MatchFlags flags) const
{
    // Three answers are possible: a row in range is the match, -1 or a row out of range means no
    // match, and nullopt alone goes on to Qt's own search.
    if (role == Qt::DisplayRole && start.isValid() && start.model() == this)
        if (const std::optional<int> row = _dataSource.nextTypeSelectMatch(start.row(), value.toString()))
            return *row >= 0 && *row < _rowCount ? QModelIndexList {index(*row, start.column())} : QModelIndexList();
    return QAbstractTableModel::match(start, role, value, hits, flags);
}

QStringList MyTableModel::mimeTypes() const
{
    return _dataSource.acceptedDropTypes();
}

QMimeData* MyTableModel::mimeData(const QModelIndexList& indexes) const
{
    // The selection gives one index per cell, in no promised order: cells (4,0), (4,1) and (2,0)
    // become rows 2 and 4.
    QList<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid() && !rows.contains(index.row()))
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return _dataSource.writeRows(rows);
}

Qt::DropActions MyTableModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

Qt::DropActions MyTableModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

// Only the formats are checked, one match being enough; the action and the place play no part.
bool MyTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    if (!data)
        return false;
    const QStringList types = _dataSource.acceptedDropTypes();
    return std::any_of(types.begin(), types.end(), [data](const QString& type) { return data->hasFormat(type); });
}

// A drop between rows gives its row; a drop on a row is taken as a drop before it; below the last row, an append.
bool MyTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // With 5 rows, a drop on row 2 arrives as row -1 with a parent and gives 2; without a parent
    // it gives 5. The clamp keeps the index within what acceptDrop expects.
    int insertion = row >= 0 ? row : parent.isValid() ? parent.row() : _rowCount;
    insertion = std::clamp(insertion, 0, _rowCount);
    return _dataSource.acceptDrop(data, insertion);
}
