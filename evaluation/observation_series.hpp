#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "core/observation.hpp"
#include "core/observation_list.hpp"
#include "evaluation/drawing_evaluation.hpp"

namespace macularium {

// Whether the observer entered a condition (255 until then); the Inter-Sol counts follow
// interSolEntered.
bool conditionEntered(std::uint8_t condition);

// Days since 1 January 1970 of a calendar date; any stored date gives some day, a damaged one too.
std::int64_t dayNumber(const CalendarDate& date);
// Minutes since 1 January 1970, 0 h UT, of the instant an observation's record stands for.
std::int64_t observationMinute(const Observation& obs);

// What the overview, the series and the monthly report show of one observation.
struct ObservationRow {
    UtDateTime ut;
    std::int64_t day = 0;     // dayNumber of the UT date
    std::int64_t minute = 0;  // observationMinute
    std::string observer;     // UTF-8, control characters shown as \xHH
    std::int16_t rotation = 0;
    std::optional<int> sidcConditions;
    std::optional<int> ispConditions;
    DrawingCounts counts;
    // gr, grfp, grf, efp, ef and the ISP index, when the Inter-Sol counts were entered.
    std::optional<std::array<std::int16_t, 6>> interSol;
    bool dataCheckPassed = false;
};

ObservationRow observationRow(const Observation& obs);
// The same without the observer's name, the costliest part to make, for what needs the rest.
ObservationRow unnamedObservationRow(const Observation& obs);

// The counts of a row, each a column of the tables, in their order there.
enum class Count : std::uint8_t {
    G,
    F,
    R,
    Gc,
    Fc,
    Rc,
    Gn,
    Fn,
    Rn,
    Gs,
    Fs,
    Rs,
    Gr,
    Grfp,
    Grf,
    Efp,
    Ef,
    IspIndex
};
inline constexpr std::size_t countColumns = 18;
const char* countName(Count count);
// Nothing for an Inter-Sol count that was not entered.
std::optional<int> countOf(const ObservationRow& row, Count count);

// The observations of one or more chains in UT date order; equal instants keep their file order.
std::vector<const Observation*> inDateOrder(std::span<const ObservationList* const> lists);

// Rows of observations, in the order given.
std::vector<ObservationRow> rowsOf(std::span<const Observation* const> observations);

struct DailyValue {
    std::int64_t day = 0;
    double value = 0.0;

    friend bool operator==(const DailyValue&, const DailyValue&) = default;
};

// The mean of a count over each observing day, for rows in date order; days on which the count
// was never entered are left out.
std::vector<DailyValue> dailyMeans(std::span<const ObservationRow> rows, Count count);

// The centred 27-day running mean of daily values in day order: at each observing day, the mean
// of the observing days within 13 days either side, where at least 14 of them were observed.
inline constexpr int runningMeanHalfWidth = 13;
inline constexpr int runningMeanMinimumDays = 14;
std::vector<DailyValue> runningMean(std::span<const DailyValue> daily);

}  // namespace macularium
