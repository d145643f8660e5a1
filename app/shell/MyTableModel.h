#pragma once
// The Qt model of a table served by a MyTableDataSource. Each column says how its values show and are edited:
// as text (optionally through a formatter), as a pop-up of titles (a number is the chosen index) or as a check
// box (a boolean). Reloading keeps the selected row numbers, as the original platform's tables did, so that a
// table reloaded after a change keeps its selection where the rows still exist. Main thread only.
#include "MyTableDataSource.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <optional>

struct MyTableColumn {
    enum class Kind { Text, PopUp, CheckBox };
    MyTableColumn(QString title, Kind kind = Kind::Text, bool editable = false)
        : title(std::move(title)), kind(kind), editable(editable)
    {
    }

    QString title;
    Kind kind = Kind::Text;
    bool editable = false;
    // Text: the text of a value, and the value of an edited text (nothing refuses the edit). By default the
    // value's own text, and the text itself.
    std::function<QString(const QVariant&)> format;
    std::function<std::optional<QVariant>(const QString&)> parse;
    // What the user is told when parse refuses an edited text; nothing when empty.
    QString refusedText;
    // Pop-up: the titles (and images) of the choices.
    QStringList popUpTitles;
    QList<QIcon> popUpImages;
};

class MyTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    MyTableModel(MyTableDataSource& dataSource, QList<MyTableColumn> columns, QObject* parent = nullptr);

    const MyTableColumn& column(int index) const { return _columns[index]; }

    // Reads every row again.
    void reloadData();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The view's type select: the data source may find the row for the typed text itself (see
    // MyTableDataSource::nextTypeSelectMatch); the match then stays in the column of `start`.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    MyTableDataSource& _dataSource;
    QList<MyTableColumn> _columns;
    int _rowCount = 0;
};
