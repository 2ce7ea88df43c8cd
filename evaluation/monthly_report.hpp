#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "evaluation/network_series.hpp"
#include "evaluation/observation_series.hpp"

namespace macularium {

// The observations of one month, as the networks ask for them: one row per observation (several
// on one day stay separate rows), the number of observing days and the monthly mean of every
// count, taken over the observing days of their daily means. A count that was never entered in
// the month has no mean.
struct MonthlyReport {
    int year = 0;
    int month = 1;  // 1 = January
    std::vector<ObservationRow> rows;
    int observingDays = 0;
    std::array<std::optional<double>, countColumns> means{};
    bool bestOfDay = false;  // the rows one per observer and day ("jedno za pozorovatele a den")
};

// observations in any order; only those whose UT date falls in the month are evaluated.
MonthlyReport monthlyReport(std::span<const Observation* const> observations, int year, int month);

// The month with one observation per observer and day, as networkDays chooses it ("jedno za
// pozorovatele a den"): the rows are the chosen observations, each named after the observer it
// counts for, so the means are those of the network's daily values.
MonthlyReport bestOfDayMonthlyReport(const NetworkDays& days, int year, int month);

// "2024-03"
std::string monthText(int year, int month);

// The report's cells: a header line, a line per row, the line of the means.
std::vector<std::vector<std::string>> monthlyTable(const MonthlyReport& report, char decimalMark);

// The report as CSV with ',' or ';' between the fields; with ';' the decimal mark is ','.
std::string monthlyCsv(const MonthlyReport& report, char separator);
// The report as a plain-text table with aligned columns, for e-mail.
std::string monthlyText(const MonthlyReport& report);

}  // namespace macularium
