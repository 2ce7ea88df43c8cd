#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <vector>

#include "core/observation_list.hpp"
#include "evaluation/observation_series.hpp"

namespace macularium::ui {

// The observations of a chain, one row each in chain order, the columns of the overview. A row's
// values are computed when they are first asked for and kept until that observation changes.
class OverviewModel final : public QAbstractTableModel {
    Q_OBJECT

 public:
    // The numeric value of a cell, for sorting.
    static constexpr int sortRole = Qt::UserRole;

    explicit OverviewModel(const ObservationList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Brings the rows up to date after the chain showed a change: one observation added or
    // removed, or the current one edited.
    void refresh();
    // The row of the observation on display.
    int currentRow() const;

 private:
    const ObservationRow& rowAt(int row) const;
    void rebuild();

    const ObservationList& list_;
    std::vector<const Observation*> observations_;
    mutable std::vector<std::optional<ObservationRow>> rows_;
};

}  // namespace macularium::ui
