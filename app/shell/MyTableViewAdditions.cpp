#include "MyTableViewAdditions.h"

#include "MyTableModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace MyTableViewAdditions {

void setupEditableTableView(QTableView* tableView, MyTableModel* model, const QList<int>& stretchedColumns)
{
    tableView->setModel(model);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click on a selected row would open its editor a moment later, under the next key.
    tableView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Tab goes on to the window's next control, so that the keyboard alone reaches the other table; in a cell
    // being edited, its editor takes Tab to the next cell (MyCellEditorDelegate).
    tableView->setTabKeyNavigation(false);
    tableView->verticalHeader()->hide();
    tableView->verticalHeader()->setDefaultSectionSize(tableView->fontMetrics().height() + 8);
    QHeaderView* header = tableView->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int column : stretchedColumns)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
}

QList<int> selectedRowNumbers(const QTableView* tableView)
{
    QList<int> rows;
    if (!tableView || !tableView->selectionModel())
        return rows;
    for (const QModelIndex& index : tableView->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace MyTableViewAdditions
