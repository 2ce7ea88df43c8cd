/*
 * Lays out the network's statistics as rows of text cells, the header line first. The optional
 * columns are decided once per table and must be added under the same condition in the header and
 * in every row, or the cells no longer line up. The figures come ready from the series functions,
 * except that dailyTable calls networkDaily itself and counts the observers anew.
 */
#include "evaluation/network_tables.hpp"

#include <optional>
#include <utility>

#include "core/decimal_text.hpp"
#include "evaluation/monthly_report.hpp"
#include "evaluation/table_text.hpp"

namespace macularium {

namespace {

std::string decimal(double value, int decimals, char decimalMark) {
    return withDecimalMark(roundedDecimals(value, decimals), decimalMark);
}

std::string optionalDecimal(const std::optional<double>& value, int decimals, char decimalMark) {
    return value ? decimal(*value, decimals, decimalMark) : std::string();
}

std::string isoDateOf(std::int64_t day) {
    const CalendarDate date = dateOfDay(day);
    const std::string dayText = std::to_string(date.day);
    // CalendarDate counts months from 0 and monthText from 1, hence the + 1. Day number 19787 is 5
    // March 2024 and gives "2024-03" + "-0" + "5".
    return monthText(date.year, date.month + 1) + (date.day < 10 ? "-0" : "-") + dayText;
}

TableCells periodTable(std::span<const PeriodMean> periods, bool months, char decimalMark) {
    TableCells table;
    table.push_back({months ? "month" : "year", "days", "mean"});
    if (months) {
        table.front().emplace_back("smoothed");
    }
    for (const PeriodMean& period : periods) {
        // A period without observations still gets its line, with 0 days and an empty mean, so
        // gaps stay visible in the table.
        table.push_back({months ? monthLabel(period.period) : std::to_string(period.period),
                         std::to_string(period.days),
                         optionalDecimal(period.mean, 1, decimalMark)});
        if (months) {
            table.back().push_back(optionalDecimal(period.smoothed, 1, decimalMark));
        }
    }
    return table;
}

}  // namespace

std::string monthLabel(int month) {
    return monthText(yearOfMonth(month), monthInYear(month));
}

TableCells observersTable(const NetworkDays& days, std::span<const ObserverMonth> rows,
                          bool withReference, char decimalMark) {
    TableCells table;
    table.push_back({"month", "observer", "days", "g", "f", "r"});
    if (withReference) {
        table.back().insert(table.back().end(), {"common", "k"});
    }
    table.back().emplace_back("total");
    for (const ObserverMonth& row : rows) {
        std::vector<std::string> cells = {row.total ? std::string() : monthLabel(row.month),
                                          days.observers[row.observer],
                                          std::to_string(row.days),
                                          decimal(row.g, 1, decimalMark),
                                          decimal(row.f, 1, decimalMark),
                                          decimal(row.r, 1, decimalMark)};
        if (withReference) {
            cells.push_back(std::to_string(row.common));
            cells.push_back(optionalDecimal(row.k, 3, decimalMark));
        }
        cells.emplace_back(row.total ? "ano" : "");
        table.push_back(std::move(cells));
    }
    return table;
}

TableCells dailyTable(const NetworkDays& days, const std::vector<DaySummary>* scaled,
                      char decimalMark) {
    TableCells table = {{"date", "observers", "r"}};
    if (scaled != nullptr) {
        table.front().emplace_back("r_k");
    }
    const std::vector<ObserverDay>& values = days.values;
    // Three sequences in day order are walked side by side. Both indexes only move forward, and
    // next moves only when its day matches, so the scaled series must hold no day that these days
    // lack: next would stop there and leave r_k empty on every later line.
    std::size_t next = 0;   // in scaled
    std::size_t value = 0;  // in the observers' daily values
    for (const DaySummary& day : networkDaily(days)) {
        // Values of one observer stand together; without one per day there can be several.
        int observers = 0;
        for (const std::size_t first = value; value < values.size() && values[value].day == day.day;
             ++value) {
            // Counts an observer where its run of values begins. Observers 0, 0 and 2 on one day
            // count as 2, while the day's mean is still taken over all three values. The test for
            // first keeps the comparison from reaching back into the day before.
            observers +=
                int(value == first || values[value].observer != values[value - 1].observer);
        }
        table.push_back(
            {isoDateOf(day.day), std::to_string(observers), decimal(day.mean, 1, decimalMark)});
        if (scaled != nullptr) {
            const bool has = next < scaled->size() && (*scaled)[next].day == day.day;
            table.back().push_back(has ? decimal((*scaled)[next++].mean, 1, decimalMark)
                                       : std::string());
        }
    }
    return table;
}

TableCells monthlyMeansTable(std::span<const PeriodMean> months, char decimalMark) {
    return periodTable(months, true, decimalMark);
}

TableCells yearlyMeansTable(std::span<const PeriodMean> years, char decimalMark) {
    return periodTable(years, false, decimalMark);
}

}  // namespace macularium
