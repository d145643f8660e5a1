#pragma once
// The tables of the route data pane. Rows are deleted while the keyboard is in the table, and a cell may be in
// the middle of an edit then: the edit is dropped first, so that its editor does not stay open over the row that
// takes the deleted one's place and write its text there. The menus taking the keyboard end no cell edit.
//
// The pane shows two tables with a selection each, and Delete acts on the one with the keyboard: only that one
// paints its selection in the active colours, the other in the inactive Highlight and HighlightedText, as the
// original platform shows in grey the selection of a table that is not first responder.
// Main thread only.
#include <QTableView>

class MyTableView : public QTableView {
    Q_OBJECT
public:
    // Text cells are edited through MyCellEditorDelegate.
    explicit MyTableView(QWidget* parent = nullptr);
    ~MyTableView() override;

    // Closes the cell editor, if one is open, without keeping what it holds; the table keeps the keyboard.
    void abortEditing();

    // Whether the keyboard of the table's window is the table's: with the table, its cell editor, or the menus
    // that took it from them for a while.
    bool hasTheKeyboard() const;

    // The colours the table paints with: its palette, whose inactive selection colours, when the palette makes
    // them the same as the active ones (Qt's default palette does), are a grey between the background and the
    // text, with the text's colour over it.
    QPalette selectionPalette() const;

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;

private:
    QMetaObject::Connection _focusWatch;
};
