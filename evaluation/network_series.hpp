#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/observation.hpp"
#include "core/observation_list.hpp"
#include "evaluation/observation_series.hpp"

// An observer network's statistics over several data files: every observer's value of a day, the
// network's daily value, the observers' k-factors against a reference and the network's monthly
// and yearly means with the 13-month smoothed mean. Plain functions on values, shared by the
// windows and the command-line tool.
namespace macularium {

// One data file of the network: the name its unnamed observations are credited to
// ("unknow (den.zor)") and its observations. Files listed first win ties.
struct NetworkFile {
    std::string name;
    const ObservationList* list = nullptr;
};

// The observer an observation counts for: the stored text without its trailing blanks, or for an
// empty text and the new observation's "unknow", "unknow (FILE)".
std::string observerOf(const Observation& obs, std::string_view fileName);

// Days and months as the tables count them: dayNumber of the UT date; a month is year * 12 +
// (month - 1).
int monthOfDay(std::int64_t day);
int yearOfMonth(int month);
int monthInYear(int month);  // 1 = January
CalendarDate dateOfDay(std::int64_t day);

// The rank of SIDC conditions in the choice of a day's observation: 1 (best) to 5, 255 and any
// other byte after them.
int conditionsRank(std::uint8_t sidcConditions);

// An observer's value of one UT day: the whole-disk counts of the day's observation with the best
// SIDC conditions; on a tie the earliest UT, then the file listed first (then the file's order).
struct ObserverDay {
    std::int64_t day = 0;
    std::size_t observer = 0;  // in NetworkDays::observers
    const Observation* taken = nullptr;
    std::size_t file = 0;  // of the taken observation, in the order listed
    int g = 0;
    int f = 0;
    int r = 0;
};

struct NetworkDays {
    std::vector<std::string> observers;  // names as observerOf gives them, in byte order
    std::vector<ObserverDay> values;     // by day, then observer
};

// With onePerObserverAndDay false every observation is a value of its own (today's "všechna
// pozorování"), still by day and observer, the best first.
NetworkDays networkDays(std::span<const NetworkFile> files, bool onePerObserverAndDay = true);

// The index of the observer of that name (trailing blanks of the name ignored), if any.
std::optional<std::size_t> findObserver(const NetworkDays& days, std::string_view name);

// A day's values: the observers' daily values (each scaled by its k where the series is scaled),
// their mean, and their standard deviation divided by n.
struct DaySummary {
    std::int64_t day = 0;
    int observers = 0;  // at least 1
    double mean = 0.0;
    double sigma = 0.0;
};

// The network's daily value: the mean over the observers of their daily values, each day with one.
std::vector<DaySummary> networkDaily(const NetworkDays& days);

// A reference series: R_ref of each day with a value, in day order (the pilot's daily values or a
// published daily series).
std::vector<DailyValue> pilotSeries(const NetworkDays& days, std::size_t pilot);

// One row of the observers' table: an observer's month, or with total set the whole span.
struct ObserverMonth {
    int month = 0;  // as monthOfDay; the span's first month in a total row
    std::size_t observer = 0;
    bool total = false;
    int days = 0;    // observing days
    double g = 0.0;  // means of the daily values
    double f = 0.0;
    double r = 0.0;
    int common = 0;           // days with a reference value too
    std::optional<double> k;  // sum of R_ref / sum of r over the common days, when that sum > 0
};

// The rows of every observer and month from first to last month (as monthOfDay) that it has a
// day in, by month then observer, then one total row for each observer with a day in the span.
// Without a reference, common is 0 and k empty.
std::vector<ObserverMonth> observerMonths(const NetworkDays& days,
                                          const std::vector<DailyValue>* reference, int first,
                                          int last);

// r_k of each day: the mean over the observers that have a k in the day's month of k * r, with
// the months' k from observerMonths' rows; days on which none has one are left out.
std::vector<DaySummary> scaledDaily(const NetworkDays& days, std::span<const ObserverMonth> months);

// The mean of the daily values of a month or a year; a period without a day has none.
struct PeriodMean {
    int period = 0;  // month as monthOfDay, or the year
    int days = 0;
    std::optional<double> mean;
    double sigma = 0.0;              // of the daily values, divided by n
    std::optional<double> smoothed;  // months only
};

// Every month from the first daily value's to the last's, with the 13-month smoothed mean
// (M-6 + 2 (M-5 + ... + M+5) + M+6) / 24 where all 13 months have a mean.
std::vector<PeriodMean> monthlyMeans(std::span<const DaySummary> daily);
// Every year from the first daily value's to the last's.
std::vector<PeriodMean> yearlyMeans(std::span<const DaySummary> daily);

// Decimal years of the published series: year + (day of year - 0.5) / days in year for a day,
// year + (days before the month + days in the month / 2) / days in year for a month.
double decimalYearOfDay(std::int64_t day);
double decimalYearOfMonth(int month);

}  // namespace macularium
