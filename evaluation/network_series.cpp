/*
 * Turns observation lists into the statistics of an observer network. networkDays makes the basis,
 * values ordered by day and then by observer, the observer being an index into a sorted name list.
 * networkDaily averages them per day; observerMonths sums them per observer and month and, given a
 * reference such as pilotSeries, derives the k that scaledDaily applies. Either daily series can
 * go on to monthlyMeans and yearlyMeans. No state is kept between calls, but the grouping loops
 * rely on day order, so the values must be passed on in the order they were made.
 */
#include "evaluation/network_series.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "evaluation/drawing_evaluation.hpp"

namespace macularium {

namespace {

constexpr std::string_view unnamedObserver = "unknow";

std::string_view withoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The stored bytes without trailing blanks: observers are compared as stored.
std::string storedKey(const Observation& obs) {
    const auto bytes = obs.observer.cp1250();
    return std::string(withoutTrailingBlanks(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

std::string shownName(const std::string& stored) {
    return ObserverName::truncatedFromCp1250(
               std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()))
        .shownUtf8();
}

std::string unnamedKey(std::string_view fileName) {
    return std::string(unnamedObserver) + " (" + std::string(fileName) + ")";
}

// n must be at least 1. Values 10 and 14 give sum 24 and squares 296, so 148 - 144 = 4 and sigma
// 2. Rounding can bring the difference slightly below zero for equal values, and max keeps the
// root from becoming NaN.
double populationSigma(double sum, double squares, int n) {
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

// One observation competing to be an ObserverDay. The order of the fields in key() is the rule of
// choice: within a day and observer the lowest rank, then the earliest minute, the file listed
// first and the place in that file. File and order together are unique, so an unstable sort still
// gives one result.
struct Candidate {
    std::int64_t day;
    std::size_t observer;
    int rank;
    std::int64_t minute;
    std::size_t file;
    std::size_t order;
    const Observation* obs;

    auto key() const { return std::tie(day, observer, rank, minute, file, order); }
};

int daysInYear(int year) {
    using namespace std::chrono;
    return std::chrono::year{year}.is_leap() ? 366 : 365;
}

std::int64_t firstDayOfMonth(int month) {
    using namespace std::chrono;
    const year_month_day ymd{year{yearOfMonth(month)},
                             std::chrono::month{static_cast<unsigned>(monthInYear(month))}, day{1}};
    return sys_days{ymd}.time_since_epoch().count();
}

std::int64_t firstDayOfYear(int year) {
    return firstDayOfMonth(year * 12);
}

// The mean and sigma of daily values grouped into periods from first to last.
template <typename PeriodOf>
std::vector<PeriodMean> periodMeans(std::span<const DaySummary> daily, PeriodOf periodOf) {
    std::vector<PeriodMean> periods;
    if (daily.empty()) {
        return periods;
    }
    // The daily values must be in day order: the first and last fix the range, and i moves through
    // them once across all periods. A period between them without a value still gets an entry,
    // with 0 days and no mean, so that neighbours in the result are neighbours in time, as the
    // window in monthlyMeans needs.
    const int first = periodOf(daily.front().day);
    const int last = periodOf(daily.back().day);
    std::size_t i = 0;
    for (int period = first; period <= last; ++period) {
        PeriodMean mean{period, 0, std::nullopt, 0.0, std::nullopt};
        double sum = 0.0;
        double squares = 0.0;
        for (; i < daily.size() && periodOf(daily[i].day) == period; ++i) {
            sum += daily[i].mean;
            squares += daily[i].mean * daily[i].mean;
            ++mean.days;
        }
        if (mean.days > 0) {
            mean.mean = sum / mean.days;
            mean.sigma = populationSigma(sum, squares, mean.days);
        }
        periods.push_back(mean);
    }
    return periods;
}

}  // namespace

std::string observerOf(const Observation& obs, std::string_view fileName) {
    const std::string key = storedKey(obs);
    // The test must stay the same as in networkDays, or the name given here would not be found
    // among NetworkDays::observers.
    if (key.empty() || key == unnamedObserver) {
        return unnamedKey(fileName);
    }
    return shownName(key);
}

int monthOfDay(std::int64_t day) {
    const CalendarDate date = dateOfDay(day);
    return date.year * 12 + date.month;
}

int yearOfMonth(int month) {
    // Integer division truncates toward zero, so negative months are rounded down by hand: -1
    // gives -(12 / 12) = -1, and monthInYear then gives -1 + 12 + 1 = 12, a December.
    return month >= 0 ? month / 12 : -((-month + 11) / 12);
}

int monthInYear(int month) {
    return month - yearOfMonth(month) * 12 + 1;
}

CalendarDate dateOfDay(std::int64_t day) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{days{day}}};
    return {static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day())),
            static_cast<std::uint16_t>(static_cast<int>(ymd.year())),
            static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()) - 1U)};
}

int conditionsRank(std::uint8_t sidcConditions) {
    return sidcConditions >= 1 && sidcConditions <= 5 ? sidcConditions : 6;
}

NetworkDays networkDays(std::span<const NetworkFile> files, bool onePerObserverAndDay) {
    // Observers by their stored key; the names are sorted once all are known.
    // (unnamed, key): an unnamed observer's key is its name, "unknow (FILE)".
    std::map<std::pair<bool, std::string>, std::size_t> observerIndex;
    std::vector<Candidate> candidates;
    for (std::size_t file = 0; file < files.size(); ++file) {
        std::size_t order = 0;
        for (const Observation& obs : *files[file].list) {
            std::pair<bool, std::string> key{false, storedKey(obs)};
            if (key.second.empty() || key.second == unnamedObserver) {
                // The flag keeps an observer whose stored name happens to read "unknow (FILE)"
                // apart from that file's unnamed observations. Files listed under the same name
                // share one unnamed observer.
                key = {true, unnamedKey(files[file].name)};
            }
            const auto [entry, added] = observerIndex.try_emplace(key, observerIndex.size());
            const UtDateTime ut = utDateTime(obs.date, obs.time);
            const std::int64_t day = dayNumber(ut.date);
            // The pointer ends up in ObserverDay::taken, so the lists must outlive the result.
            candidates.push_back({day, entry->second, conditionsRank(obs.sidcConditions),
                                  day * 1440 + ut.hour * 60 + ut.minute, file, order++, &obs});
        }
    }

    NetworkDays network;
    std::vector<std::pair<std::string, std::size_t>> names;  // shown name, index until sorted
    names.reserve(observerIndex.size());
    for (const auto& [key, index] : observerIndex) {
        names.emplace_back(key.first ? key.second : shownName(key.second), index);
    }
    std::stable_sort(names.begin(), names.end());
    std::vector<std::size_t> sortedIndex(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        network.observers.push_back(names[i].first);
        sortedIndex[names[i].second] = i;
    }
    // The indexes so far follow first appearance. They must be replaced before the sort, since
    // key() compares them and the values are to follow the order of the names.
    for (Candidate& c : candidates) {
        c.observer = sortedIndex[c.observer];
    }

    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.key() < b.key(); });
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& c = candidates[i];
        // After the sort the first candidate of a day and observer is the best one. Comparing with
        // the previous candidate, whether kept or not, drops the whole rest of the group.
        if (onePerObserverAndDay && i > 0 && candidates[i - 1].day == c.day &&
            candidates[i - 1].observer == c.observer) {
            continue;
        }
        const DrawingCounts counts = evaluateDrawing(*c.obs);
        network.values.push_back({c.day, c.observer, c.obs, c.file, counts.g, counts.f, counts.r});
    }
    return network;
}

std::optional<std::size_t> findObserver(const NetworkDays& days, std::string_view name) {
    const std::string_view wanted = withoutTrailingBlanks(name);
    const auto found = std::find(days.observers.begin(), days.observers.end(), wanted);
    if (found == days.observers.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - days.observers.begin());
}

std::vector<DaySummary> networkDaily(const NetworkDays& days) {
    std::vector<DaySummary> daily;
    std::size_t i = 0;
    while (i < days.values.size()) {
        // The day comes from the value at i, so the inner loop takes at least that one and the
        // divisor below is never 0. Where an observer has several values on a day, observers
        // counts the values.
        DaySummary summary{days.values[i].day, 0, 0.0, 0.0};
        double sum = 0.0;
        double squares = 0.0;
        for (; i < days.values.size() && days.values[i].day == summary.day; ++i) {
            sum += days.values[i].r;
            squares += static_cast<double>(days.values[i].r) * days.values[i].r;
            ++summary.observers;
        }
        summary.mean = sum / summary.observers;
        summary.sigma = populationSigma(sum, squares, summary.observers);
        daily.push_back(summary);
    }
    return daily;
}

std::vector<DailyValue> pilotSeries(const NetworkDays& days, std::size_t pilot) {
    std::vector<DailyValue> series;
    // Day order carries over from the values, as the binary search in observerMonths needs. If the
    // pilot has several values on a day, that search finds the first, which is the best ranked.
    for (const ObserverDay& value : days.values) {
        if (value.observer == pilot) {
            series.push_back({value.day, static_cast<double>(value.r)});
        }
    }
    return series;
}

std::vector<ObserverMonth> observerMonths(const NetworkDays& days,
                                          const std::vector<DailyValue>* reference, int first,
                                          int last) {
    struct Sums {
        int days = 0;
        double g = 0.0;
        double f = 0.0;
        double r = 0.0;
        int common = 0;
        double reference = 0.0;
        double observed = 0.0;  // r over the common days
    };
    std::map<std::pair<int, std::size_t>, Sums> months;  // (month, observer)
    std::map<std::size_t, Sums> totals;
    for (const ObserverDay& value : days.values) {
        const int month = monthOfDay(value.day);
        if (month < first || month > last) {
            continue;
        }
        std::optional<double> ref;
        if (reference != nullptr) {
            const auto found =
                std::lower_bound(reference->begin(), reference->end(), value.day,
                                 [](const DailyValue& v, std::int64_t day) { return v.day < day; });
            if (found != reference->end() && found->day == value.day) {
                ref = found->value;
            }
        }
        // The same value goes into the month's sums and the span's, so a total's k comes from all
        // common days and is not a mean of the monthly k's. An entry is created only here and
        // counted at once, so rowOf never divides by zero days.
        for (Sums* sums : {&months[{month, value.observer}], &totals[value.observer]}) {
            ++sums->days;
            sums->g += value.g;
            sums->f += value.f;
            sums->r += value.r;
            if (ref) {
                ++sums->common;
                sums->reference += *ref;
                sums->observed += value.r;
            }
        }
    }
    const auto rowOf = [](int month, std::size_t observer, bool total, const Sums& s) {
        ObserverMonth row{month,        observer,     total,    s.days,      s.g / s.days,
                          s.f / s.days, s.r / s.days, s.common, std::nullopt};
        // A reference of 60 and 80 against r of 40 and 60 gives 140 / 100 = 1.4. If r was 0 on all
        // common days, k stays empty.
        if (s.common > 0 && s.observed > 0.0) {
            row.k = s.reference / s.observed;
        }
        return row;
    };
    std::vector<ObserverMonth> rows;
    rows.reserve(months.size() + totals.size());
    for (const auto& [key, sums] : months) {
        rows.push_back(rowOf(key.first, key.second, false, sums));
    }
    for (const auto& [observer, sums] : totals) {
        rows.push_back(rowOf(first, observer, true, sums));
    }
    return rows;
}

std::vector<DaySummary> scaledDaily(const NetworkDays& days,
                                    std::span<const ObserverMonth> months) {
    std::map<std::pair<int, std::size_t>, double> factors;
    for (const ObserverMonth& row : months) {
        // Total rows carry the span's first month and would otherwise overwrite that month's k.
        if (!row.total && row.k) {
            factors[{row.month, row.observer}] = *row.k;
        }
    }
    std::vector<DaySummary> daily;
    for (const ObserverDay& value : days.values) {
        const auto k = factors.find({monthOfDay(value.day), value.observer});
        if (k == factors.end()) {
            continue;
        }
        const double scaled = k->second * value.r;
        if (daily.empty() || daily.back().day != value.day) {
            daily.push_back({value.day, 0, 0.0, 0.0});
        }
        DaySummary& summary = daily.back();
        ++summary.observers;
        summary.mean += scaled;            // the sum until the day is complete
        summary.sigma += scaled * scaled;  // the sum of squares likewise
    }
    for (DaySummary& summary : daily) {
        const double sum = summary.mean;
        summary.mean = sum / summary.observers;
        summary.sigma = populationSigma(sum, summary.sigma, summary.observers);
    }
    return daily;
}

std::vector<PeriodMean> monthlyMeans(std::span<const DaySummary> daily) {
    std::vector<PeriodMean> months = periodMeans(daily, monthOfDay);
    constexpr std::size_t half = 6;
    // A month needs six neighbours on either side, so a series of fewer than 13 months gets no
    // smoothed value.
    for (std::size_t i = half; i + half < months.size(); ++i) {
        double sum = 0.0;
        bool complete = true;
        for (std::size_t j = i - half; j <= i + half && complete; ++j) {
            complete = months[j].mean.has_value();
            if (complete) {
                // The weights add up to 1 + 11 * 2 + 1 = 24, so a constant mean of 10 gives 240 /
                // 24 = 10.
                sum += (j == i - half || j == i + half ? 1.0 : 2.0) * *months[j].mean;
            }
        }
        if (complete) {
            months[i].smoothed = sum / 24.0;
        }
    }
    return months;
}

std::vector<PeriodMean> yearlyMeans(std::span<const DaySummary> daily) {
    return periodMeans(daily, [](std::int64_t day) { return yearOfMonth(monthOfDay(day)); });
}

double decimalYearOfDay(std::int64_t day) {
    const int year = yearOfMonth(monthOfDay(day));
    // The half day puts the point at noon: 1 January 2024 gives 2024 + 0.5 / 366, about 2024.0014.
    return year + (static_cast<double>(day - firstDayOfYear(year)) + 0.5) / daysInYear(year);
}

double decimalYearOfMonth(int month) {
    const int year = yearOfMonth(month);
    const auto before = static_cast<double>(firstDayOfMonth(month) - firstDayOfYear(year));
    // December needs no special case, as month + 1 runs on into January. March 2024 has 60 days
    // before it and 31 of its own: 2024 + 75.5 / 366, about 2024.2063.
    const auto length = static_cast<double>(firstDayOfMonth(month + 1) - firstDayOfMonth(month));
    return year + (before + length / 2.0) / daysInYear(year);
}

}  // namespace macularium
