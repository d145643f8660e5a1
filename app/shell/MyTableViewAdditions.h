#pragma once
// What the route data pane's two tables share: how an editable table of whole rows is set up, and which rows are
// selected. Main thread only.
#include <QList>

class MyTableModel;
class QTableView;

namespace MyTableViewAdditions {

// The table shows the model in whole rows, several of which may be selected, without row headers; a cell is
// edited by a double click or the platform's edit key (F2), never by a single click, so that a key pressed after
// clicking a row (Delete) acts on the row; the columns are as wide as their contents, except `stretchedColumns`,
// which share the rest of the width.
void setupEditableTableView(QTableView* tableView, MyTableModel* model, const QList<int>& stretchedColumns);

// The numbers of the selected rows, ascending.
QList<int> selectedRowNumbers(const QTableView* tableView);

} // namespace MyTableViewAdditions
