#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/observation_list.hpp"
#include "evaluation/observation_series.hpp"

namespace macularium::ui {

// The observations of a chain, one row each, the columns of the overview: in chain order until
// sorted by a column. A row's values are computed when they are first asked for and kept until
// that observation changes.
class OverviewModel final : public QAbstractTableModel {
    Q_OBJECT

 public:
    // The numeric value of a cell, by which its column sorts.
    static constexpr int sortRole = Qt::UserRole;

    explicit OverviewModel(const ObservationList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Stable, from the order the rows have, by the sort role's values (column -1: chain order).
    // Each row's key is computed once for the column, on all cores, so that a million rows sort
    // in a fraction of a second; the keys are kept and follow the changes until the next sort.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Brings the rows up to date after the chain showed a change: one observation added or
    // removed, or the current one edited. A sorted table puts an added or changed row where its
    // value belongs, after the rows of an equal value.
    void refresh();
    // The row of the observation on display.
    int currentRow() const;
    // Where in the chain the row's observation is.
    std::size_t positionAt(int row) const { return order_[static_cast<std::size_t>(row)]; }

 private:
    const ObservationRow& rowAt(int row) const;
    void rebuild();
    void sortRows();
    void computeKeys();
    std::optional<std::int64_t> keyOf(const Observation& obs) const;
    std::int64_t keyAt(std::size_t position) const;
    bool updateKey(std::size_t position);
    int rowWhereKeyGoes(std::int64_t key, std::optional<std::size_t> without) const;
    int rowOf(std::size_t position) const;

    const ObservationList& list_;
    std::vector<const Observation*> observations_;             // in chain order
    mutable std::vector<std::optional<ObservationRow>> rows_;  // by chain position
    std::vector<std::size_t> order_;                           // the chain position of each row
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::vector<std::int64_t> keys_;  // of the sort column, by chain position
    // For the observer column: each name and its place among the names of the chain.
    std::vector<std::pair<std::string, std::int64_t>> observerRanks_;
};

}  // namespace macularium::ui
