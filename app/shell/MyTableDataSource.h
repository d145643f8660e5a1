#pragma once
// What a table asks of the controller that serves it, as the original platform's table data source: the rows,
// the value of each cell, the edits, and the rows dragged and dropped. Columns are numbered from 0. The values
// are the system's (numbers of radians, indices, booleans); the table's columns turn them into text
// (MyTableModel). Main thread only.
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

class QMimeData;

class MyTableDataSource {
public:
    virtual ~MyTableDataSource() = default;

    virtual int numberOfRows() const = 0;
    virtual QVariant objectValue(int column, int row) const = 0;
    // An edit of a cell, already read back from its text into the column's kind of value.
    virtual void setObjectValue(const QVariant& value, int column, int row) {}

    // Dragging rows: the data of the dragged rows, and the types that the table accepts in a drop.
    virtual QMimeData* writeRows(const QList<int>& rows) const { return nullptr; }
    virtual QStringList acceptedDropTypes() const { return {}; }
    // A drop at an insertion index (0 to the row count); true when it was taken.
    virtual bool acceptDrop(const QMimeData* data, int row) { return false; }

    // Typing in the table (type select): the first row, from `fromRow` on and round to the rows above it, that the
    // typed text finds, or -1. Nothing leaves it to the table, which looks for the text in the current column.
    virtual std::optional<int> nextTypeSelectMatch(int fromRow, const QString& typed) const { return std::nullopt; }
};
