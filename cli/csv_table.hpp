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

// The header from the columns' names, then one record per row.
template <typename Row>
std::string csvTable(const CsvColumns<Row>& columns, const std::vector<Row>& rows) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const CsvColumn<Row>& column : columns) {
        cells.push_back(column.name);
    }
    std::string text = csvRecord(cells);
    for (const Row& row : rows) {
        cells.clear();
        for (const CsvColumn<Row>& column : columns) {
            cells.push_back(column.value(row));
        }
        text += csvRecord(cells);
    }
    return text;
}

}  // namespace macularium::cli
