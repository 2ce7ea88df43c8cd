/*
 * Reduces each observation to a row of UT time, conditions and counts, and builds daily series
 * from such rows. The usual path is inDateOrder, rowsOf, dailyMeans for one count, then
 * runningMean. The last two go through their input once and depend on its day order without
 * checking it.
 */
#include "evaluation/observation_series.hpp"

#include <algorithm>
#include <chrono>

#include "evaluation/data_check.hpp"
#include "evaluation/inter_sol.hpp"

namespace macularium {

bool conditionEntered(std::uint8_t condition) {
    return condition != notEntered;
}

std::int64_t dayNumber(const CalendarDate& date) {
    using namespace std::chrono;
    // CalendarDate counts months from 0, chrono from 1. The cap keeps the day within what
    // chrono::day can surely hold. A day past the end of its month counts on into the next: 31
    // April gives the number of 1 May.
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month) + 1U},
                             day{std::min<unsigned>(date.day, 255U)}};
    return sys_days{ymd}.time_since_epoch().count();
}

std::int64_t observationMinute(const Observation& obs) {
    const UtDateTime ut = utDateTime(obs.date, obs.time);
    return dayNumber(ut.date) * 1440 + ut.hour * 60 + ut.minute;
}

ObservationRow observationRow(const Observation& obs) {
    ObservationRow row = unnamedObservationRow(obs);
    row.observer = obs.observer.shownUtf8();
    return row;
}

ObservationRow unnamedObservationRow(const Observation& obs) {
    ObservationRow row;
    row.ut = utDateTime(obs.date, obs.time);
    row.day = dayNumber(row.ut.date);
    // Must stay the same sum as in observationMinute. Day 1 at 12:30 gives 1440 + 720 + 30 = 2190.
    row.minute = row.day * 1440 + row.ut.hour * 60 + row.ut.minute;
    row.rotation = obs.rotation;
    if (conditionEntered(obs.sidcConditions)) {
        row.sidcConditions = obs.sidcConditions;
    }
    if (conditionEntered(obs.ispConditions)) {
        row.ispConditions = obs.ispConditions;
    }
    row.counts = evaluateDrawing(obs);
    if (interSolEntered(obs)) {
        // The order must be that of Count from Gr to IspIndex, because countOf picks the value by
        // position.
        row.interSol = std::array{obs.gr, obs.grfp, obs.grf, obs.efp, obs.ef, obs.ispIndex};
    }
    row.dataCheckPassed = checkData(obs).passed;
    return row;
}

const char* countName(Count count) {
    // Indexed by the value of Count, so a new count needs its name at the same place.
    static constexpr std::array<const char*, countColumns> names = {
        "g",  "f",  "r",  "gc", "fc",   "rc",  "gn",  "fn", "rn",
        "gs", "fs", "rs", "gr", "grfp", "grf", "efp", "ef", "isp"};
    return names[static_cast<std::size_t>(count)];
}

std::optional<int> countOf(const ObservationRow& row, Count count) {
    const DrawingCounts& c = row.counts;
    const std::array<std::int16_t, 12> drawing = {c.g,  c.f,  c.r,  c.gc, c.fc, c.rc,
                                                  c.gn, c.fn, c.rn, c.gs, c.fs, c.rs};
    const auto index = static_cast<std::size_t>(count);
    if (index < drawing.size()) {
        return drawing[index];
    }
    if (!row.interSol) {
        return std::nullopt;
    }
    // The twelve drawing counts come first in Count, so Gr, 12, reads element 0 and IspIndex, 17,
    // element 5.
    return (*row.interSol)[index - drawing.size()];
}

std::vector<const Observation*> inDateOrder(std::span<const ObservationList* const> lists) {
    std::vector<std::pair<std::int64_t, const Observation*>> keyed;
    for (const ObservationList* list : lists) {
        for (const Observation& obs : *list) {
            keyed.emplace_back(observationMinute(obs), &obs);
        }
    }
    // Only the minutes are compared; comparing whole pairs would order equal instants by address
    // instead of leaving them in file order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Observation*> ordered;
    ordered.reserve(keyed.size());
    for (const auto& entry : keyed) {
        ordered.push_back(entry.second);
    }
    return ordered;
}

std::vector<ObservationRow> rowsOf(std::span<const Observation* const> observations) {
    std::vector<ObservationRow> rows;
    rows.reserve(observations.size());
    for (const Observation* obs : observations) {
        rows.push_back(observationRow(*obs));
    }
    return rows;
}

std::vector<DailyValue> dailyMeans(std::span<const ObservationRow> rows, Count count) {
    std::vector<DailyValue> daily;
    std::size_t i = 0;
    while (i < rows.size()) {
        const std::int64_t day = rows[i].day;
        double sum = 0.0;
        int entered = 0;
        // Takes in all rows of the day, entered or not. Values 4 and 7 beside a row without the
        // count give 11 / 2 = 5.5. Rows out of day order would give the same day more than one
        // mean.
        for (; i < rows.size() && rows[i].day == day; ++i) {
            if (const auto value = countOf(rows[i], count)) {
                sum += *value;
                ++entered;
            }
        }
        if (entered > 0) {
            daily.push_back({day, sum / entered});
        }
    }
    return daily;
}

std::vector<DailyValue> runningMean(std::span<const DailyValue> daily) {
    std::vector<DailyValue> mean;
    std::size_t first = 0;
    std::size_t last = 0;  // one past the window
    double sum = 0.0;
    for (const DailyValue& centre : daily) {
        // The window slides along with the centre, for day 100 from 87 to 113, and sum follows it
        // by adding at one end and subtracting at the other. The centre's own day is always
        // inside, so first stays below last and the loop below stops in time.
        while (last < daily.size() && daily[last].day <= centre.day + runningMeanHalfWidth) {
            sum += daily[last++].value;
        }
        while (daily[first].day < centre.day - runningMeanHalfWidth) {
            sum -= daily[first++].value;
        }
        const std::size_t days = last - first;
        if (days >= runningMeanMinimumDays) {
            mean.push_back({centre.day, sum / static_cast<double>(days)});
        }
    }
    return mean;
}

}  // namespace macularium
