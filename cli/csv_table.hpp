#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/table_text.hpp"

namespace macularium::cli {

// One column of a CSV export: its name in the header and its value in every row, side by side so
// that a column is added, moved or removed in one place. A number column takes the dialect's
// decimal mark; a text column is guarded against spreadsheets that would run it.
template <typename Row>
struct CsvColumn {
    std::string name;
    std::function<std::string(const Row&)> value;
    bool text = false;
};

template <typename Row>
using CsvColumns = std::vector<CsvColumn<Row>>;

template <typename Row>
CsvColumn<Row> textColumn(std::string name, std::function<std::string(const Row&)> value) {
    return {std::move(name), std::move(value), true};
}

// The header record from the columns' names.
template <typename Row>
std::string csvHeader(const CsvColumns<Row>& columns, CsvDialect dialect = commaCsv) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const CsvColumn<Row>& column : columns) {
        cells.push_back(column.name);
    }
    return csvRecord(cells, dialect.separator);
}

// The record of one row, a value from each column.
template <typename Row>
std::string csvRow(const CsvColumns<Row>& columns, const Row& row, CsvDialect dialect = commaCsv) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const CsvColumn<Row>& column : columns) {
        std::string value = column.value(row);
        cells.push_back(column.text ? guardedText(std::move(value))
                                    : withDecimalMark(std::move(value), dialect.decimalMark));
    }
    return csvRecord(cells, dialect.separator);
}

}  // namespace macularium::cli
