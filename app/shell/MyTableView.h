#pragma once
// The tables of the route data pane. Rows are deleted while the keyboard is in the table, and a cell may be in
// the middle of an edit then: the edit is dropped first, so that its editor does not stay open over the row that
// takes the deleted one's place and write its text there. The menus taking the keyboard end no cell edit.
// Main thread only.
#include <QTableView>

class MyTableView : public QTableView {
    Q_OBJECT
public:
    // Text cells are edited through MyCellEditorDelegate.
    explicit MyTableView(QWidget* parent = nullptr);

    // Closes the cell editor, if one is open, without keeping what it holds; the table keeps the keyboard.
    void abortEditing();
};
