/*
 * Supplies a table of aerodromes, filtered by country and sorted by the clicked columns. The full
 * record array is kept untouched beside a filtered, sorted copy, which is built on demand when the
 * row count or a record is asked for. Changing the records or the country discards that copy,
 * whereas changing the order sorts it in place. Row numbers refer to the copy, so they hold only
 * until the next change of filter or order.
 */
#include "MyAirportTableController.h"

#include "MyAerodromeListing.h"
#include "MyLocalizedString.h"
#include "MyTableModel.h"
#include "ShellLog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// A choice of the country filter: the start of its airport codes and the key of its localized
// title.
struct Country {
    const char* prefix;
    const char* titleKey;
};

// The filter button's items are added in this order, so an item's index is also the index here.
// Reordering the entries means adapting franceIndex.
const Country countries[] = {
    {"EB", "popup-item-country-belgium"},
    {"LF", "popup-item-country-france"},
    {"EL", "popup-item-country-luxembourg"},
    {"LS", "popup-item-country-switzerland"},
};

// The fallback country: preselected in the button, and used when there is no button, the index is
// out of range or an airport code has an unknown prefix.
constexpr int franceIndex = 1;

} // namespace

MyAirportTableController::MyAirportTableController(QObject* parent)
    : QObject(parent)
{
}

void MyAirportTableController::setTableView(QTableView* tableView)
{
    _outletTableView = tableView;
    if (!tableView)
        return;
    _model = new MyTableModel(*this,
                              {{MyLocalizedString(QStringLiteral("table-column-airport-code"))},
                               {MyLocalizedString(QStringLiteral("table-column-airport-name"))}},
                              this);
    tableView->setModel(_model);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the sheet's next control, as in any dialog, not to the next cell.
    tableView->setTabKeyNavigation(false);
    tableView->verticalHeader()->hide();
    // The header must accept clicks for sectionClicked to be emitted, and that signal drives the
    // sorting.
    tableView->horizontalHeader()->setSectionsClickable(true);
    tableView->horizontalHeader()->setStretchLastSection(true);
    connect(tableView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MyAirportTableController::columnTitleClicked);
    showSortIndicator();
}

void MyAirportTableController::setFilterButton(QComboBox* filterButton)
{
    _outletFilterButton = filterButton;
    if (!filterButton)
        return;
    filterButton->clear();
    for (const Country& country : countries)
        filterButton->addItem(MyLocalizedString(QString::fromLatin1(country.titleKey)));
    filterButton->setCurrentIndex(franceIndex);
    // QComboBox emits activated only for a choice by the user, so setting the index in code
    // doesn't run the action.
    connect(filterButton, &QComboBox::activated, this, [this, filterButton] { actionFilterChanged(filterButton); });
}

void MyAirportTableController::setAirportRecordArray(std::shared_ptr<const MyAirportRecordArray> records)
{
    _airportRecordArray = std::move(records);
    // The old copy would still show the former records. The table itself is not reloaded here;
    // that takes reloadData() or a filter action.
    _filteredAirportRecordArray.reset();
}

void MyAirportTableController::presetFilter(const QString& icaoCode)
{
    int index = -1;
    // No two prefixes are equal and all have two letters, so at most one country matches: "LFLG"
    // gives index 1, "EDDF" leaves −1.
    for (int i = 0; i < int(std::size(countries)); ++i)
        if (icaoCode.startsWith(QLatin1String(countries[i].prefix)))
            index = i;
    if (index < 0) {
        MyLog(lcShell, "%s ignored unexpected airport code %s", "-[MyAirportTableController presetFilter:]",
              MyUtf8(icaoCode));
        index = franceIndex;
    }
    if (_outletFilterButton)
        _outletFilterButton->setCurrentIndex(index);
    // Called directly, since setting the index above emits no activated signal. It also runs when
    // the index is unchanged, which refreshes the table.
    actionFilterChanged(_outletFilterButton);
}

void MyAirportTableController::actionFilterChanged(QObject*)
{
    // Discarding comes before reloading, so that the next row count builds the list for the new
    // country.
    _filteredAirportRecordArray.reset();
    reloadData();
}

void MyAirportTableController::reloadData()
{
    if (_model)
        _model->reloadData();
}

void MyAirportTableController::filterAirportRecordArray() const
{
    // An index of −1, which a combo box without a current item returns, is logged and falls back
    // to France, as does one past the table.
    const int index = _outletFilterButton ? _outletFilterButton->currentIndex() : franceIndex;
    QLatin1String prefix(countries[franceIndex].prefix);
    if (index >= 0 && index < int(std::size(countries)))
        prefix = QLatin1String(countries[index].prefix);
    else
        MyLog(lcShell, "%s ignored unexpected index %d", "-[MyAirportTableController filterAirportRecordArray]", index);
    std::vector<MyAirportRecordPtr> filtered;
    if (_airportRecordArray)
        for (const MyAirportRecordPtr& record : *_airportRecordArray)
            if (record->icaoCode().startsWith(prefix))
                filtered.push_back(record);
    // The list is stored before sorting because the sort works on the member.
    _filteredAirportRecordArray = std::move(filtered);
    sortFilteredAirportRecordArray();
}

void MyAirportTableController::sortFilteredAirportRecordArray() const
{
    if (!_filteredAirportRecordArray || _sortDescriptors.isEmpty())
        return;
    // The first descriptor that tells two records apart decides. With name ascending, then code
    // descending, two aerodromes of the same name are ordered by code from Z to A.
    const auto compare = [&](const MyAirportRecordPtr& a, const MyAirportRecordPtr& b) {
        for (const MyAirportSortDescriptor& descriptor : _sortDescriptors) {
            const int order = descriptor.column == 0 ? a->icaoCode().compare(b->icaoCode())
                                                     : MyCompareAerodromeNames(a->name(), b->name());
            if (order != 0)
                return descriptor.ascending ? order < 0 : order > 0;
        }
        // Equal records must compare as false both ways, as std::stable_sort requires.
        return false;
    };
    // Records equal under every descriptor keep their previous order, so they don't jump about
    // between sorts.
    std::stable_sort(_filteredAirportRecordArray->begin(), _filteredAirportRecordArray->end(), compare);
}

int MyAirportTableController::numberOfRows() const
{
    // Without records no filtered list is made, so it stays unset rather than empty. The callers
    // below test for that after asking for the row count.
    if (!_airportRecordArray) {
        MyLog(lcShell, "%s _airportRecordArray is nil", "-[MyAirportTableController numberOfRowsInTableView:]");
        return 0;
    }
    if (!_filteredAirportRecordArray)
        filterAirportRecordArray();
    return int(_filteredAirportRecordArray->size());
}

MyAirportRecordPtr MyAirportTableController::airportRecordAtIndex(int row)
{
    // Called for its side effect of building the list; the count is not needed.
    if (!_filteredAirportRecordArray)
        numberOfRows();
    if (!_filteredAirportRecordArray || row < 0 || row >= int(_filteredAirportRecordArray->size()))
        return nullptr;
    return (*_filteredAirportRecordArray)[size_t(row)];
}

MyAirportRecordPtr MyAirportTableController::selectedAirportRecord()
{
    if (!_outletTableView || !_outletTableView->selectionModel())
        return nullptr;
    const QModelIndexList rows = _outletTableView->selectionModel()->selectedRows();
    // Anything but exactly one selected row counts as no selection.
    return rows.size() == 1 ? airportRecordAtIndex(rows.first().row()) : nullptr;
}

// Returns the row in the current filter and order, or −1 when the code is absent or belongs to a
// country filtered out. Should a code occur twice, the first row wins.
int MyAirportTableController::indexForAirportCode(const QString& icaoCode)
{
    if (!_filteredAirportRecordArray)
        numberOfRows();
    if (!_filteredAirportRecordArray)
        return -1;
    const auto& filtered = *_filteredAirportRecordArray;
    for (size_t row = 0; row < filtered.size(); ++row)
        if (filtered[row]->icaoCode() == icaoCode)
            return int(row);
    return -1;
}

QVariant MyAirportTableController::objectValue(int column, int row) const
{
    // Unlike the record lookup, this never builds the list: cells stay empty until the row count
    // has been asked for.
    if (!_filteredAirportRecordArray || row < 0 || row >= int(_filteredAirportRecordArray->size()))
        return {};
    const MyAirportRecordPtr& record = (*_filteredAirportRecordArray)[size_t(row)];
    if (column == 0)
        return record->icaoCode();
    if (column == 1)
        return record->name();
    MyLog(lcShell, "%s unexpected column %d", "-[MyAirportTableController tableView:objectValueForTableColumn:row:]",
          column);
    return {};
}

// A pilot types a code ("LFLG") or the start of a name ("Grenoble") without first choosing the column.
std::optional<int> MyAirportTableController::nextTypeSelectMatch(int fromRow, const QString& typed) const
{
    if (!_filteredAirportRecordArray)
        return -1;
    return MyAerodromeRowForTypedText(*_filteredAirportRecordArray, fromRow, typed);
}

MyAirportSortDescriptor MyAirportTableController::sortDescriptorPrototype(int column)
{
    // A newly chosen column starts ascending.
    return {column, true};
}

void MyAirportTableController::setSortDescriptors(const QList<MyAirportSortDescriptor>& descriptors)
{
    _sortDescriptors = descriptors;
    showSortIndicator();
    tableViewSortDescriptorsDidChange();
}

void MyAirportTableController::tableViewSortDescriptorsDidChange()
{
    // Nothing to reorder yet: the list is sorted with the new descriptors when it is first built.
    if (!_filteredAirportRecordArray)
        return;
    sortFilteredAirportRecordArray();
    reloadData();
}

// The aerodrome selected stays selected in its new place: a new order never changes the departure or the
// destination chosen, which the row left where it was would.
void MyAirportTableController::columnTitleClicked(int column)
{
    // The record is remembered, not its row, because sorting gives it another row.
    const MyAirportRecordPtr selected = selectedAirportRecord();
    QList<MyAirportSortDescriptor> descriptors = _sortDescriptors;
    // A second click on the leading column reverses it. Clicking name, code, code gives name up;
    // then code up, name up; then code down, name up.
    if (!descriptors.isEmpty() && descriptors.first().column == column) {
        descriptors.first().ascending = !descriptors.first().ascending;
    } else {
        // Dropping the column's older entry leaves one descriptor per column, and the other
        // columns stay on as tie-breakers.
        descriptors.erase(std::remove_if(descriptors.begin(), descriptors.end(),
                                         [column](const MyAirportSortDescriptor& d) { return d.column == column; }),
                          descriptors.end());
        descriptors.prepend(sortDescriptorPrototype(column));
    }
    setSortDescriptors(descriptors);
    // The row is looked up after the sort; −1 stands for no selection or a record no longer
    // listed, and then nothing is selected again.
    if (const int row = selected ? indexForAirportCode(selected->icaoCode()) : -1; row >= 0) {
        _outletTableView->selectRow(row);
        _outletTableView->scrollTo(_outletTableView->model()->index(row, 0));
    }
    // Emitted last, so that receivers find the new order and the restored selection.
    emit didClickTableColumn(column);
}

void MyAirportTableController::showSortIndicator()
{
    if (!_outletTableView)
        return;
    QHeaderView* header = _outletTableView->horizontalHeader();
    // The arrow shows the leading descriptor only, and is hidden while there is none and the rows
    // keep the order of the records.
    header->setSortIndicatorShown(!_sortDescriptors.isEmpty());
    if (!_sortDescriptors.isEmpty())
        header->setSortIndicator(_sortDescriptors.first().column,
                                 _sortDescriptors.first().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
