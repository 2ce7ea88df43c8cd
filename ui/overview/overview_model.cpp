#include "ui/overview/overview_model.hpp"

#include <QString>

#include <array>
#include <iterator>

namespace macularium::ui {

namespace {

// The drawing's counts g to rs follow the conditions; of the Inter-Sol entry only the index.
enum Column { Date, Time, Observer, Rotation, SidcConditions, IspConditions, FirstCount };
constexpr int ispColumn = FirstCount + static_cast<int>(Count::Gr);
constexpr int checkColumn = ispColumn + 1;
constexpr int columns = checkColumn + 1;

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
    switch (column) {
        case Date:
            if (forSorting) {
                return QVariant::fromValue<qlonglong>(row.minute);
            }
            return QStringLiteral("%1-%2-%3")
                .arg(row.ut.date.year, 4, 10, QLatin1Char('0'))
                .arg(twoDigits(row.ut.date.month + 1), twoDigits(row.ut.date.day));
        case Time:
            if (forSorting) {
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

void OverviewModel::rebuild() {
    observations_.clear();
    observations_.reserve(list_.size());
    for (const Observation& obs : list_) {
        observations_.push_back(&obs);
    }
    rows_.assign(observations_.size(), std::nullopt);
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(observations_.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

const ObservationRow& OverviewModel::rowAt(int row) const {
    auto& cached = rows_[static_cast<std::size_t>(row)];
    if (!cached) {
        cached = observationRow(*observations_[static_cast<std::size_t>(row)]);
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

int OverviewModel::currentRow() const {
    if (list_.empty()) {
        return -1;
    }
    const Observation* current = &*list_.current();
    for (std::size_t i = 0; i < observations_.size(); ++i) {
        if (observations_[i] == current) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void OverviewModel::refresh() {
    // The first place where the chain and the rows part: an added or a removed observation.
    std::size_t first = 0;
    auto obs = list_.begin();
    while (first < observations_.size() && obs != list_.end() && observations_[first] == &*obs) {
        ++first;
        ++obs;
    }
    const auto row = static_cast<int>(first);
    if (list_.size() == observations_.size() + 1) {
        beginInsertRows({}, row, row);
        observations_.insert(observations_.begin() + row, &*obs);
        rows_.insert(rows_.begin() + row, std::nullopt);
        endInsertRows();
    } else if (list_.size() + 1 == observations_.size()) {
        beginRemoveRows({}, row, row);
        observations_.erase(observations_.begin() + row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    } else if (list_.size() != observations_.size() || first != observations_.size()) {
        beginResetModel();
        rebuild();
        endResetModel();
        return;
    }
    // The observation on display is the one that can have been edited.
    const int current = currentRow();
    if (current >= 0) {
        rows_[static_cast<std::size_t>(current)].reset();
        emit dataChanged(index(current, 0), index(current, columns - 1));
    }
}

}  // namespace macularium::ui
