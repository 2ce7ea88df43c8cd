#pragma once

#include <functional>
#include <string>
#include <vector>

#include "evaluation/table_text.hpp"

namespace macularium::cli {

// One column of a CSV export: its name in the header and its value in every row, side by side so
// that a column is added, moved or removed in one place.
template <typename Row>
struct CsvColumn {
    std::string name;
    std::function<std::string(const Row&)> value;
};

template <typename Row>
using CsvColumns = std::vector<CsvColumn<Row>>;

// The header record from the columns' names.
template <typename Row>
std::string csvHeader(const CsvColumns<Row>& columns) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const CsvColumn<Row>& column : columns) {
        cells.push_back(column.name);
    }
    return csvRecord(cells);
}

// The record of one row, a value from each column.
template <typename Row>
std::string csvRow(const CsvColumns<Row>& columns, const Row& row) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const CsvColumn<Row>& column : columns) {
        cells.push_back(column.value(row));
    }
    return csvRecord(cells);
}

}  // namespace macularium::cli
