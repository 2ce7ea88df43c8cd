/*
 * Maps table rows to the observations of a chain through chain positions. A row's entry in order_
 * is the index into observations_, rows_ and, while a column is sorted, keys_; sorting permutes
 * order_ alone. The view reads cells through data, which fills rows_ on demand, while sorting
 * works on integer keys computed apart from that cache. After a change of the chain, refresh
 * compares it with the stored pointers, shifts the positions and finds the place of the new or
 * edited row by binary search. That search relies on order_ being sorted by the keys, so the
 * vectors have to change together.
 */
#include "ui/overview/overview_model.hpp"

#include <QString>

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>
#include <string_view>
#include <unordered_set>

#include "core/parallel.hpp"

namespace macularium::ui {

namespace {

// The drawing's counts g to rs follow the conditions; of the Inter-Sol entry only the index.
enum Column { Date, Time, Observer, Rotation, SidcConditions, IspConditions, FirstCount };
// The counts start at column 6 in the order of the Count enumerators, and the index takes the
// column that Count::Gr would have had.
constexpr int ispColumn = FirstCount + static_cast<int>(Count::Gr);
constexpr int checkColumn = ispColumn + 1;
constexpr int columns = checkColumn + 1;

// Valid only from FirstCount to ispColumn: column 6 gives the enumerator of value 0, column 7 that
// of value 1.
Count countIn(int column) {
    return column == ispColumn ? Count::IspIndex : static_cast<Count>(column - FirstCount);
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Empty when not entered; such values sort below every entered one.
QVariant optional(const std::optional<int>& value, bool forSorting) {
    return value ? QVariant(*value) : forSorting ? QVariant(-1) : QVariant();
}

// The value shown in a cell; the sort role gives the same where it is a number.
QVariant cellOf(const ObservationRow& row, int column, bool forSorting) {
    // Apart from the observer's name, each value given for sorting has to convert to an integer,
    // because keyOf reads it with toLongLong.
    switch (column) {
        case Date:
            if (forSorting) {
                return QVariant::fromValue<qlonglong>(row.minute);
            }
            // The month counts from 0, so month 0 is written as 01.
            return QStringLiteral("%1-%2-%3")
                .arg(row.ut.date.year, 4, 10, QLatin1Char('0'))
                .arg(twoDigits(row.ut.date.month + 1), twoDigits(row.ut.date.day));
        case Time:
            if (forSorting) {
                // Minutes since midnight, whatever the date: 13:05 gives 13 * 60 + 5 = 785.
                return row.ut.hour * 60 + row.ut.minute;
            }
            return twoDigits(row.ut.hour) + u':' + twoDigits(row.ut.minute);
        case Observer:
            return QString::fromStdString(row.observer);
        case Rotation:
            return row.rotation;
        case SidcConditions:
            return optional(row.sidcConditions, forSorting);
        case IspConditions:
            return optional(row.ispConditions, forSorting);
        case checkColumn:
            if (forSorting) {
                // Converts to 0 or 1, so in ascending order the rows that failed the check come
                // first.
                return row.dataCheckPassed;
            }
            return row.dataCheckPassed ? QStringLiteral("ano") : QStringLiteral("ne");
        default:
            return optional(countOf(row, countIn(column)), forSorting);
    }
}

}  // namespace

OverviewModel::OverviewModel(const ObservationList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
    rebuild();
}

// The rows in chain order, sorted again by the column they were sorted by.
void OverviewModel::rebuild() {
    // Sends no signals itself: once a view is attached, the caller has to enclose it in
    // beginResetModel and endResetModel, as refresh does.
    observations_.clear();
    observations_.reserve(list_.size());
    for (const Observation& obs : list_) {
        observations_.push_back(&obs);
    }
    rows_.assign(observations_.size(), std::nullopt);
    order_.resize(observations_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    if (sortColumn_ >= 0) {
        computeKeys();
        sortRows();
    }
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
    // A cell has no children in a table model, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(observations_.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

// Fills the cache from a const method, which is why rows_ is mutable. The reference holds until
// rows_ is changed or that entry is reset. The parallel runs of computeKeys do not come through
// here, so they never write to the cache.
const ObservationRow& OverviewModel::rowAt(int row) const {
    const std::size_t position = positionAt(row);
    auto& cached = rows_[position];
    if (!cached) {
        cached = observationRow(*observations_[position]);
    }
    return *cached;
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return cellOf(rowAt(index.row()), index.column(), false);
        case sortRole:
            return cellOf(rowAt(index.row()), index.column(), true);
        case Qt::TextAlignmentRole:
            return index.column() == Observer ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                              : int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case Date:
            return QStringLiteral("Datum");
        case Time:
            return QStringLiteral("UT");
        case Observer:
            return QStringLiteral("Pozorovatel");
        case Rotation:
            return QStringLiteral("R");
        case SidcConditions:
            return QStringLiteral("Podm. SIDC");
        case IspConditions:
            return QStringLiteral("Podm. ISP");
        case ispColumn:
            return QStringLiteral("ISP");
        case checkColumn:
            return QStringLiteral("Kontrola");
        default:
            return QString::fromLatin1(countName(countIn(section)));
    }
}

// The view's selection and current cell are held as persistent indexes, which have to follow their
// observations to the new rows. Their chain positions are noted while order_ is still the old one,
// because sorting leaves positions unchanged. If order_ goes from {0, 1, 2} to {2, 0, 1}, an index
// in row 0 stands for position 0 and moves to row 1.
void OverviewModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Asked for only after the signal above, since its receivers may create further persistent
    // indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> positions;
    positions.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) {
        positions.push_back(positionAt(index.row()));
    }
    sortColumn_ = column;
    sortOrder_ = order;
    computeKeys();
    sortRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        after.push_back(index(rowOf(positions[static_cast<std::size_t>(i)]), before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A stable sort of the keys in the rows' order: equal values keep the order they had.
void OverviewModel::sortRows() {
    // Each key travels with its chain position, but only the keys are compared. The descending
    // order has a comparison of its own instead of a reversal, which would turn equal keys round:
    // keys 5, 5, 7 at positions 0, 1, 2 give the order 2, 0, 1.
    std::vector<std::pair<std::int64_t, std::size_t>> rows(order_.size());
    for (std::size_t row = 0; row < order_.size(); ++row) {
        rows[row] = {keyAt(order_[row]), order_[row]};
    }
    if (sortOrder_ == Qt::AscendingOrder) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    } else {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (std::size_t row = 0; row < order_.size(); ++row) {
        order_[row] = rows[row].second;
    }
}

// The observer column sorts by name as Qt compares texts (by UTF-16 code units, case counts):
// each distinct name gets its place among them.
void OverviewModel::computeKeys() {
    constexpr std::size_t smallestRun = 4096;
    keys_.clear();
    if (sortColumn_ < 0) {
        return;  // the chain position is the key
    }
    if (sortColumn_ == Observer) {
        std::vector<std::string> names(observations_.size());
        // The vector has its full size beforehand and each index is written once, so the runs
        // share no element.
        forEachRun(names.size(), smallestRun, [&](std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i) {
                names[i] = observations_[i]->observer.shownUtf8();
            }
        });
        // The views point into names, which must stay unchanged until the ranks have their own
        // copies of the texts.
        const std::unordered_set<std::string_view> distinct(names.begin(), names.end());
        std::vector<std::pair<QString, std::string_view>> shown;
        shown.reserve(distinct.size());
        for (const std::string_view name : distinct) {
            shown.emplace_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                               name);
        }
        std::sort(shown.begin(), shown.end(),
                  [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        observerRanks_.clear();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Names Qt reads as the same text (bytes that are no UTF-8) share a place.
            const bool same = i > 0 && shown[i].first == shown[i - 1].first;
            // A shared place does not close the gap after it: of four names where the second and
            // third read the same, the places are 0, 1, 1, 3.
            observerRanks_.emplace_back(
                std::string(shown[i].second),
                same ? observerRanks_.back().second : static_cast<std::int64_t>(i));
        }
        // Now by the bytes of the names, the order in which keyOf searches. The places keep the
        // order of the texts.
        std::sort(observerRanks_.begin(), observerRanks_.end());
    }
    keys_.resize(observations_.size());
    forEachRun(keys_.size(), smallestRun, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            // The ranks were just built from these same observations, so each name is found and
            // the 0 only unwraps the optional. keyOf reads shared state without changing it, which
            // lets the runs call it side by side.
            keys_[i] = keyOf(*observations_[i]).value_or(0);
        }
    });
}

// Nothing for a name that had no place when the keys were computed.
std::optional<std::int64_t> OverviewModel::keyOf(const Observation& obs) const {
    if (sortColumn_ != Observer) {
        // A value not entered comes as -1 and so becomes the key -1.
        return cellOf(unnamedObservationRow(obs), sortColumn_, true).toLongLong();
    }
    const std::string name = obs.observer.shownUtf8();
    const auto found = std::lower_bound(
        observerRanks_.begin(), observerRanks_.end(), name,
        [](const auto& entry, const std::string& wanted) { return entry.first < wanted; });
    // The search stops at the first entry not below the name, which may be a different name or the
    // end.
    if (found == observerRanks_.end() || found->first != name) {
        return std::nullopt;
    }
    return found->second;
}

std::int64_t OverviewModel::keyAt(std::size_t position) const {
    return sortColumn_ < 0 ? static_cast<std::int64_t>(position) : keys_[position];
}

// The key of an observation added or edited; false when it is the one it had. A new observer's
// name gives every row its key again.
bool OverviewModel::updateKey(std::size_t position) {
    if (sortColumn_ < 0) {
        return false;
    }
    const auto key = keyOf(*observations_[position]);
    if (!key) {
        // A new name may shift the places of others, but not their order among themselves, so the
        // other rows in order_ remain sorted.
        computeKeys();
        return true;
    }
    const bool changed = keys_[position] != *key;
    keys_[position] = *key;
    return changed;
}

// Where a row of that key goes among the rows (leaving one out): after the rows of an equal key.
int OverviewModel::rowWhereKeyGoes(std::int64_t key, std::optional<std::size_t> without) const {
    // Binary search over rows that must already be sorted, apart from the one left out. Rows
    // before low belong before the key, rows from high on after it. For keys 1, 3, 3, 5 in
    // ascending order, key 3 first meets the second 3, then the 5, and goes to row 3.
    const std::size_t count = order_.size() - (without ? 1 : 0);
    const auto keyOfRow = [&](std::size_t row) {
        // Closes the gap of the row left out: without row 2, rows 0 and 1 are read as they are and
        // 2 reads row 3.
        return keyAt(order_[without && row >= *without ? row + 1 : row]);
    };
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const bool before =
            sortOrder_ == Qt::AscendingOrder ? keyOfRow(middle) <= key : keyOfRow(middle) >= key;
        if (before) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return static_cast<int>(low);
}

int OverviewModel::rowOf(std::size_t position) const {
    const auto found = std::find(order_.begin(), order_.end(), position);
    return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
}

int OverviewModel::currentRow() const {
    if (list_.empty()) {
        return -1;
    }
    // Observations are told apart by address, not by value. One that refresh has not yet taken in
    // gives -1.
    const Observation* current = &*list_.current();
    for (std::size_t i = 0; i < observations_.size(); ++i) {
        if (observations_[i] == current) {
            return rowOf(i);
        }
    }
    return -1;
}

void OverviewModel::refresh() {
    // The first place where the chain and the rows part: an added or a removed observation.
    std::size_t first = 0;
    auto obs = list_.begin();
    // Only addresses are compared, so a stored pointer to a removed observation is not
    // dereferenced. If the rows hold A, B and the chain A, X, B, they part at 1, the place of X;
    // if they hold A, B, C and the chain A, C, they part at 1, the place of B.
    while (first < observations_.size() && obs != list_.end() && observations_[first] == &*obs) {
        ++first;
        ++obs;
    }
    if (list_.size() == observations_.size() + 1) {
        observations_.insert(observations_.begin() + static_cast<std::ptrdiff_t>(first), &*obs);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(first), std::nullopt);
        for (std::size_t& position : order_) {
            // Done before the new position enters order_, which would otherwise be shifted as
            // well.
            position += position >= first ? 1 : 0;
        }
        if (sortColumn_ >= 0) {
            // A slot to be overwritten: updateKey compares with and writes to keys_[first], so the
            // slot must exist and the keys must line up with observations_.
            keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(first), 0);
            updateKey(first);
        }
        const int row = rowWhereKeyGoes(keyAt(first), std::nullopt);
        beginInsertRows({}, row, row);
        order_.insert(order_.begin() + row, first);
        endInsertRows();
    } else if (list_.size() + 1 == observations_.size()) {
        // Looked up while order_ still holds the old positions; those above the removed one move
        // down only after its row is gone.
        const int row = rowOf(first);
        beginRemoveRows({}, row, row);
        order_.erase(order_.begin() + row);
        for (std::size_t& position : order_) {
            position -= position > first ? 1 : 0;
        }
        observations_.erase(observations_.begin() + static_cast<std::ptrdiff_t>(first));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first));
        if (sortColumn_ >= 0) {
            keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(first));
        }
        endRemoveRows();
    } else if (list_.size() != observations_.size() || first != observations_.size()) {
        beginResetModel();
        rebuild();
        endResetModel();
        return;
    }
    // The observation on display is the one that can have been edited; a changed value moves it.
    int current = currentRow();
    if (current < 0) {
        return;
    }
    const std::size_t position = positionAt(current);
    // Whether it was edited is not known, so its cached values are dropped each time.
    rows_[position].reset();
    if (updateKey(position)) {
        const int goes = rowWhereKeyGoes(keyAt(position), static_cast<std::size_t>(current));
        // The row before which it goes, counted with it still in place.
        const int before = goes < current ? goes : goes + 1;
        // Directly before or after itself is no move, and beginMoveRows refuses such a target.
        if (before != current && before != current + 1) {
            beginMoveRows({}, current, current, {}, before);
            order_.erase(order_.begin() + current);
            // After the erase the rows are counted without the moved one, which is how goes was
            // counted.
            order_.insert(order_.begin() + goes, position);
            endMoveRows();
            current = goes;
        }
    }
    // The whole row at its new place, since an edit may have changed more than the sorted column.
    emit dataChanged(index(current, 0), index(current, columns - 1));
}

}  // namespace macularium::ui
