#pragma once

#include <span>
#include <string>
#include <vector>

#include "evaluation/network_series.hpp"

// The network's statistics as tables of cells, for the command-line tool's CSV and text and the
// windows' tables alike: numbers rounded as the program's other figures (Round(10^n x) / 10^n,
// halves to even) and written with the decimal mark given.
namespace macularium {

using TableCells = std::vector<std::vector<std::string>>;

// month, observer, days, g, f, r, with a reference common and k, and total: a line per row of
// observerMonths, the totals with month empty and total "ano".
TableCells observersTable(const NetworkDays& days, std::span<const ObserverMonth> rows,
                          bool withReference, char decimalMark);

// date, observers, r and, when scaled is given, r_k (empty on a day without it).
TableCells dailyTable(const NetworkDays& days, const std::vector<DaySummary>* scaled,
                      char decimalMark);

// month, days, mean, smoothed of monthlyMeans, or year, days, mean of yearlyMeans.
TableCells monthlyMeansTable(std::span<const PeriodMean> months, char decimalMark);
TableCells yearlyMeansTable(std::span<const PeriodMean> years, char decimalMark);

// "2024-03" of a month as monthOfDay counts them.
std::string monthLabel(int month);

}  // namespace macularium
