/*
 * Builds the overview of one month's observations and lays it out as CSV or aligned text.
 * monthlyReport picks observations by date, while bestOfDayMonthlyReport takes those already
 * chosen in NetworkDays; both then pass through complete, which sorts, counts days and takes
 * means. monthlyTable makes the cells for both layouts, so header, cellsOf and meansOf must keep
 * the same columns in the same order.
 */
#include "evaluation/monthly_report.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "evaluation/table_text.hpp"

namespace macularium {

namespace {

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string dateOf(const ObservationRow& row) {
    // The date's month counts from 0 and monthText wants 1 to 12: month 0, day 5 of 2024 gives
    // 2024-01-05.
    return monthText(row.ut.date.year, row.ut.date.month + 1) + "-" + twoDigits(row.ut.date.day);
}

// A missing value becomes an empty cell, which keeps it apart from a real 0.
std::string optionalText(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

// The table's cells: a header, one line per row, the means; the first five columns are text.
constexpr std::size_t textColumns = 5;

std::vector<std::string> header() {
    std::vector<std::string> cells = {"datum", "UT", "pozorovatel", "podmínky SIDC",
                                      "podmínky ISP"};
    // The index is cast straight to Count, so the column order here is the order of Count's
    // values, as in cellsOf and complete.
    for (std::size_t i = 0; i < countColumns; ++i) {
        cells.emplace_back(countName(static_cast<Count>(i)));
    }
    return cells;
}

std::vector<std::string> cellsOf(const ObservationRow& row) {
    std::vector<std::string> cells = {
        dateOf(row), twoDigits(row.ut.hour) + ":" + twoDigits(row.ut.minute), row.observer,
        optionalText(row.sidcConditions), optionalText(row.ispConditions)};
    for (std::size_t i = 0; i < countColumns; ++i) {
        cells.push_back(optionalText(countOf(row, static_cast<Count>(i))));
    }
    return cells;
}

std::vector<std::string> meansOf(const MonthlyReport& report, char decimalMark) {
    // Starts with five blank cells so that the first mean lands under the first count column.
    std::vector<std::string> cells(textColumns);
    cells[0] = "průměr";
    for (const auto& mean : report.means) {
        cells.push_back(mean ? fixedNumber(*mean, 1, decimalMark) : std::string());
    }
    return cells;
}

// Sorts the rows, counts the observing days and takes the means.
void complete(MonthlyReport& report) {
    // Must come before the day count below, which compares neighbours only. Being stable, it keeps
    // rows of the same minute in the order they were added.
    std::stable_sort(report.rows.begin(), report.rows.end(),
                     [](const auto& a, const auto& b) { return a.minute < b.minute; });
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        // Rows on days 3, 3 and 5 give two observing days.
        if (i == 0 || report.rows[i].day != report.rows[i - 1].day) {
            ++report.observingDays;
        }
    }
    for (std::size_t i = 0; i < countColumns; ++i) {
        const std::vector<DailyValue> daily = dailyMeans(report.rows, static_cast<Count>(i));
        // No values for this count: its mean stays unset and prints as an empty cell, and the
        // division below never meets 0.
        if (daily.empty()) {
            continue;
        }
        double sum = 0.0;
        for (const DailyValue& value : daily) {
            sum += value.value;
        }
        // Divides by the number of daily values, not of rows: daily values 3 and 9 give 6, however
        // many rows lie behind them.
        report.means[i] = sum / static_cast<double>(daily.size());
    }
}

}  // namespace

MonthlyReport monthlyReport(std::span<const Observation* const> observations, int year, int month) {
    MonthlyReport report;
    report.year = year;
    report.month = month;
    for (const Observation* obs : observations) {
        // The month is decided by the UT date, so an observation near midnight at a month's end
        // can fall into the neighbouring month.
        const CalendarDate date = utDateTime(obs->date, obs->time).date;
        if (date.year == year && date.month + 1 == month) {
            report.rows.push_back(observationRow(*obs));
        }
    }
    complete(report);
    return report;
}

MonthlyReport bestOfDayMonthlyReport(const NetworkDays& days, int year, int month) {
    MonthlyReport report;
    report.year = year;
    report.month = month;
    report.bestOfDay = true;
    // Months numbered in one run, to match monthOfDay: March 2024 is 2024 * 12 + 2 = 24290.
    const int wanted = year * 12 + month - 1;
    for (const ObserverDay& value : days.values) {
        if (monthOfDay(value.day) == wanted) {
            // taken must point to a live observation. The row's own observer is then replaced by
            // the name that days.observers holds for this index.
            ObservationRow row = observationRow(*value.taken);
            row.observer = days.observers[value.observer];
            report.rows.push_back(std::move(row));
        }
    }
    complete(report);
    return report;
}

std::string monthText(int year, int month) {
    std::string text = std::to_string(year);
    // Pads to four digits, so 987 becomes 0987. The size test keeps the unsigned subtraction from
    // wrapping for a longer year.
    text.insert(0, text.size() < 4 ? 4 - text.size() : 0, '0');
    return text + "-" + twoDigits(month);
}

std::vector<std::vector<std::string>> monthlyTable(const MonthlyReport& report, char decimalMark) {
    std::vector<std::vector<std::string>> table = {header()};
    for (const ObservationRow& row : report.rows) {
        table.push_back(cellsOf(row));
    }
    // The means row is added even when no observation fell in the month, so the table has at least
    // two rows.
    table.push_back(meansOf(report, decimalMark));
    return table;
}

std::string monthlyCsv(const MonthlyReport& report, char separator) {
    // With a semicolon between cells the decimal mark is a comma, otherwise a point, so the two
    // never coincide for a comma or a semicolon.
    std::vector<std::vector<std::string>> table =
        monthlyTable(report, separator == ';' ? ',' : '.');
    // As wide as the header, so that this last row has the same number of cells as the others.
    std::vector<std::string> days(table.front().size());
    days[0] = "pozorovací dny";
    days[1] = std::to_string(report.observingDays);
    table.push_back(std::move(days));
    std::vector<std::size_t> texts(textColumns);
    // Lists the text columns as 0 to 4 for csvTable.
    std::iota(texts.begin(), texts.end(), std::size_t{0});
    return csvTable(std::move(table), texts, separator);
}

// Here the observing days stand above the table, not in a last row as in the CSV, and the decimal
// mark is a point.
std::string monthlyText(const MonthlyReport& report) {
    return "Měsíční přehled " + monthText(report.year, report.month) + "\n" +
           (report.bestOfDay ? "Jedno pozorování za pozorovatele a den\n" : "") +
           "Pozorovací dny: " + std::to_string(report.observingDays) + "\n\n" +
           // Date, time and observer to the left, numbers to the right.
           alignedText(monthlyTable(report, '.'), 3);
}

}  // namespace macularium
