#pragma once
// One airport table of the new-route sheet: the airports of one country (chosen in the filter pop-up by ICAO
// prefix: Belgium "EB", France "LF", Luxembourg "EL", Switzerland "LS"), in the order of the table's sort
// descriptors (by name in the French order, then by code, until the user clicks a column title). Column 0 shows the
// ICAO code, column 1 the name. The filtered list is built when the table next asks for its rows. Typing in the
// table finds an aerodrome by its code, or else by its name, whichever column is current. Main thread only.
#include "MyAirportDatabase.h"
#include "MyTableDataSource.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

class MyTableModel;

// How a table is sorted: by one column's key, one way. The table applies its descriptors in order.
struct MyAirportSortDescriptor {
    int column = 1;
    bool ascending = true;
    bool operator==(const MyAirportSortDescriptor&) const = default;
};

class MyAirportTableController : public QObject, public MyTableDataSource {
    Q_OBJECT
public:
    explicit MyAirportTableController(QObject* parent = nullptr);

    // The table and its filter pop-up, filled with the four countries; the controller serves the table.
    void setTableView(QTableView* tableView);
    QTableView* tableView() const { return _outletTableView; }
    void setFilterButton(QComboBox* filterButton);
    QComboBox* filterButton() const { return _outletFilterButton; }

    // The whole airport table; the filtered list is rebuilt when next asked for (the table is not reloaded).
    void setAirportRecordArray(std::shared_ptr<const MyAirportRecordArray> records);
    const std::shared_ptr<const MyAirportRecordArray>& airportRecordArray() const { return _airportRecordArray; }

    // Selects the country whose prefix starts the code (France when none does) and filters again.
    void presetFilter(const QString& icaoCode);
    // The filter pop-up's action: the list is filtered again and the table reloaded.
    Q_INVOKABLE void actionFilterChanged(QObject* sender);

    MyAirportRecordPtr airportRecordAtIndex(int row);
    // The airport of the table's one selected row; none when no row, or several, are selected.
    MyAirportRecordPtr selectedAirportRecord();
    // The first row whose airport has the code; -1 when none.
    int indexForAirportCode(const QString& icaoCode);

    // The table's sort descriptors, applied in order. Clicking a column title puts that column's first, or turns
    // it around when it is first already.
    const QList<MyAirportSortDescriptor>& sortDescriptors() const { return _sortDescriptors; }
    void setSortDescriptors(const QList<MyAirportSortDescriptor>& descriptors);
    // The descriptor that a click on the column's title starts with: ascending by code (0) or by name (1).
    static MyAirportSortDescriptor sortDescriptorPrototype(int column);
    void reloadData();

    int numberOfRows() const override;
    QVariant objectValue(int column, int row) const override;
    // The first aerodrome, from the row on, whose code begins with the typed text; failing that, the first whose
    // name does (case and accents aside).
    std::optional<int> nextTypeSelectMatch(int fromRow, const QString& typed) const override;

signals:
    // A click on a column title, after the table was sorted again.
    void didClickTableColumn(int column);

private:
    void filterAirportRecordArray() const;
    void sortFilteredAirportRecordArray() const;
    void tableViewSortDescriptorsDidChange();
    void columnTitleClicked(int column);
    void showSortIndicator();

    QPointer<QTableView> _outletTableView;
    QPointer<QComboBox> _outletFilterButton;
    MyTableModel* _model = nullptr;
    std::shared_ptr<const MyAirportRecordArray> _airportRecordArray;
    // Built on demand; nothing when it must be built again.
    mutable std::optional<std::vector<MyAirportRecordPtr>> _filteredAirportRecordArray;
    QList<MyAirportSortDescriptor> _sortDescriptors;
};
