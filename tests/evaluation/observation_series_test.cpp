/*
 * Checks how observations become series: files are merged in order of UT, each observation becomes
 * a row of counts, rows of one day are averaged, and a running mean is taken over the days. The
 * running mean covers 27 calendar days around each day and exists only where at least 14 of them
 * were observed. Most expected values follow from r = 10 per group plus the spots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/observation_list.hpp"
#include "evaluation/inter_sol.hpp"
#include "evaluation/observation_series.hpp"
#include "tests/evaluation/series_fixture.hpp"

namespace macularium {
namespace {

using test::observationAt;

// Each value equals its day number, so an expected mean is simply the mean of the days inside the
// window.
std::vector<DailyValue> days(std::initializer_list<std::int64_t> numbers) {
    std::vector<DailyValue> values;
    for (const std::int64_t day : numbers) {
        values.push_back({day, static_cast<double>(day)});
    }
    return values;
}

std::vector<DailyValue> consecutive(std::int64_t first, std::int64_t count) {
    std::vector<DailyValue> values;
    for (std::int64_t day = first; day < first + count; ++day) {
        values.push_back({day, static_cast<double>(day)});
    }
    return values;
}

// Appends without sorting, so the days of the second list must come after those of the first.
std::vector<DailyValue> joined(std::vector<DailyValue> a, const std::vector<DailyValue>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct RunningMeanCase {
    const char* name;
    std::vector<DailyValue> daily;  // value = day number
    std::vector<DailyValue> expected;
};

TEST(RunningMean, CentredOverTwentySevenDaysWhereFourteenWereObserved) {
    const std::vector<DailyValue> fourteenOf = consecutive(1, 14);
    // Days 1 and 14 are 13 apart, just within reach of each other, so each day averages all
    // fourteen: 105 / 14 = 7.5.
    std::vector<DailyValue> allAtSevenAndAHalf;
    for (const DailyValue& d : fourteenOf) {
        allAtSevenAndAHalf.push_back({d.day, 7.5});
    }
    const RunningMeanCase cases[] = {
        {"thirteen days: never enough", consecutive(1, 13), {}},
        {"fourteen days: each sees all of them", fourteenOf, allAtSevenAndAHalf},
        // 0..12 and 14 (sum 92): day 0 reaches day 13 only and day 14 back to day 1, so both
        // see 13 observed days.
        {"the window ends 13 days out",
         days({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}),
         {{1, 92.0 / 14},
          {2, 92.0 / 14},
          {3, 92.0 / 14},
          {4, 92.0 / 14},
          {5, 92.0 / 14},
          {6, 92.0 / 14},
          {7, 92.0 / 14},
          {8, 92.0 / 14},
          {9, 92.0 / 14},
          {10, 92.0 / 14},
          {11, 92.0 / 14},
          {12, 92.0 / 14}}},
        {"a gap: the short run after it has no mean",
         joined(consecutive(1, 14), consecutive(60, 5)), allAtSevenAndAHalf},
    };
    for (const RunningMeanCase& c : cases) {
        const std::vector<DailyValue> mean = runningMean(c.daily);
        // An expected list shorter than the input also checks that days without enough neighbours
        // are left out and not given a filler value.
        ASSERT_EQ(mean.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < mean.size(); ++i) {
            EXPECT_EQ(mean[i].day, c.expected[i].day) << c.name;
            EXPECT_NEAR(mean[i].value, c.expected[i].value, 1e-9)
                << c.name << " day " << mean[i].day;
        }
    }
}

TEST(RunningMean, TwentySevenDaysCentreOnEachDay) {
    // At the ends the window is cut off and not shifted: day 1 sees only days 1 to 14, which is
    // just enough.
    const std::vector<DailyValue> mean = runningMean(consecutive(1, 27));
    ASSERT_EQ(mean.size(), 27u);
    EXPECT_DOUBLE_EQ(mean.front().value, 7.5);  // days 1..14
    EXPECT_DOUBLE_EQ(mean[13].value, 14.0);     // day 14: all 27
    EXPECT_DOUBLE_EQ(mean.back().value, 20.5);  // days 14..27
}

// From a file's observations to the running mean of r: each case gives (day of March 2024, hour,
// spots of its one group, so r = 10 + spots) in file order.
struct FileCase {
    const char* name;
    std::vector<std::array<int, 3>> observations;
    std::size_t meanDays;
    double firstMean;
};

std::vector<std::array<int, 3>> fourteenDays() {
    std::vector<std::array<int, 3>> days;
    for (int d = 1; d <= 14; ++d) {
        // The spots equal the day, so r runs from 11 to 24.
        days.push_back({d, 10, d});  // r = 10 + d, mean 17.5
    }
    return days;
}

TEST(RunningMean, OfAFileInDateOrderOverItsObservingDays) {
    std::vector<std::array<int, 3>> twiceOnDay5 = fourteenDays();
    // Day 5 rises from 15 to 25 while still counting as one day, so the mean over the fourteen
    // days rises by 10 / 14.
    twiceOnDay5.push_back({5, 14, 25});  // r 35 beside day 5's r 15: that day's mean is 25
    std::vector<std::array<int, 3>> shuffled = fourteenDays();
    std::reverse(shuffled.begin(), shuffled.end());
    std::vector<std::array<int, 3>> withLateDays = fourteenDays();
    // Day 31 reaches back to day 18 only, and day 14 reaches forward to day 27, so neither side
    // affects the other.
    withLateDays.push_back({31, 10, 0});  // alone beyond the gap: no mean of its own
    std::vector<std::array<int, 3>> thirteen = fourteenDays();
    // Drops day 14, which leaves thirteen distinct days.
    thirteen.pop_back();
    thirteen.push_back({1, 16, 0});  // a second observation on day 1 is no 14th day
    const FileCase cases[] = {
        {"fourteen days", fourteenDays(), 14, 17.5},
        {"two observations on one day", twiceOnDay5, 14, 17.5 + 10.0 / 14},
        {"a file out of date order", shuffled, 14, 17.5},
        {"a gap before a lone day", withLateDays, 14, 17.5},
        {"thirteen days, one of them twice", thirteen, 0, 0.0},
    };
    for (const FileCase& c : cases) {
        ObservationList list;
        for (const auto& [day, hour, spots] : c.observations) {
            list.append(observationAt(2024, 3, static_cast<std::uint16_t>(day),
                                      static_cast<std::int16_t>(hour), 0,
                                      {static_cast<std::int16_t>(spots)}));
        }
        const std::vector<const ObservationList*> lists = {&list};
        // Dates are ordered before the rows are made, and the rows go into the daily means in that
        // order. The ordered entries are pointers to observations, so the list must outlive them.
        const std::vector<ObservationRow> rows = rowsOf(inDateOrder(lists));
        const std::vector<DailyValue> mean = runningMean(dailyMeans(rows, Count::R));
        ASSERT_EQ(mean.size(), c.meanDays) << c.name;
        if (!mean.empty()) {
            // The fields are day, year and month from 0, so this is 1 March.
            EXPECT_EQ(mean.front().day, dayNumber({1, 2024, 2})) << c.name;
            EXPECT_NEAR(mean.front().value, c.firstMean, 1e-9) << c.name;
        }
    }
}

TEST(DailyMeans, SeveralObservationsOfADayMakeOneValue) {
    std::vector<ObservationRow> rows = {
        observationRow(observationAt(2024, 3, 1, 8, 0, {4})),       // r 14
        observationRow(observationAt(2024, 3, 1, 15, 30, {2, 4})),  // r 26
        observationRow(observationAt(2024, 3, 3, 9, 0, {})),        // r 0
    };
    // (14 + 26) / 2 = 20 for the 1st. The 3rd was observed without spots and keeps its 0, while
    // the 2nd has no observation and gets no entry.
    const std::vector<DailyValue> r = dailyMeans(rows, Count::R);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].day, dayNumber({1, 2024, 2}));
    EXPECT_DOUBLE_EQ(r[0].value, 20.0);
    EXPECT_EQ(r[1].day, r[0].day + 2);
    EXPECT_DOUBLE_EQ(r[1].value, 0.0);
    // Inter-Sol counts that were never entered give no day at all.
    EXPECT_TRUE(dailyMeans(rows, Count::Gr).empty());
}

TEST(DateOrder, MergesFilesByTheirUtInstant) {
    ObservationList first;
    first.append(observationAt(2024, 3, 5, 10, 0, {1}));
    // The order inside a file is not relied on: this entry must come out first.
    first.append(observationAt(2024, 3, 2, 10, 0, {2}));  // out of date order
    first.append(observationAt(2024, 3, 3, 8, 0, {3}));
    ObservationList second;
    // Hour -1 is 23 h of 2 March: before the morning of the 3rd.
    second.append(observationAt(2024, 3, 3, -1, 30, {4}));
    second.append(observationAt(2024, 3, 5, 10, 0, {5}));  // same instant: after the first file's
    const std::vector<const ObservationList*> lists = {&first, &second};
    std::vector<int> spotsInOrder;
    for (const Observation* obs : inDateOrder(lists)) {
        // Each observation needs at least one group here; its spot count serves as a label to
        // recognise it by.
        spotsInOrder.push_back(obs->groups.front().spots);
    }
    EXPECT_EQ(spotsInOrder, (std::vector<int>{2, 4, 3, 1, 5}));
}

TEST(ObservationRow, CountsConditionsAndCheckOfEachObservation) {
    // Hour -2 with minute 15 is 22:15 of the day before, which here also moves the month and the
    // year back.
    Observation obs = observationAt(2024, 1, 1, -2, 15, {3, 5});
    obs.sidcConditions = 255;
    obs.ispConditions = 2;
    obs.rotation = 2279;
    ObservationRow row = observationRow(obs);
    EXPECT_EQ(row.ut.date, (CalendarDate{31, 2023, 11}));  // the evening before, 22:15
    EXPECT_EQ(row.ut.hour, 22);
    // Minutes on one continuous scale, 1440 to a day, taken from the UT date and not from the date
    // as entered.
    EXPECT_EQ(row.minute, dayNumber({31, 2023, 11}) * 1440 + 22 * 60 + 15);
    EXPECT_EQ(row.rotation, 2279);
    // 255 in the observation becomes an empty value in the row.
    EXPECT_FALSE(row.sidcConditions);
    EXPECT_EQ(row.ispConditions, 2);
    // 2 groups and 8 spots give 28, split into 13 for the northern group of 3 and 15 for the
    // southern group of 5.
    EXPECT_EQ(countOf(row, Count::R), 28);
    EXPECT_EQ(countOf(row, Count::Rn), 13);
    EXPECT_EQ(countOf(row, Count::Rs), 15);
    EXPECT_FALSE(countOf(row, Count::Gr));
    EXPECT_FALSE(countOf(row, Count::IspIndex));
    // The five counts still hold 255 here, so neither equation can match 2 groups and 8 spots.
    EXPECT_FALSE(row.dataCheckPassed);

    // Two groups, eight spots: gr + efp + ef = 2 and grfp + grf + efp + ef = 8.
    test::enterInterSol(obs, 2, 3, 5, 0, 0);
    // A row does not follow later changes of its observation and has to be built again.
    row = observationRow(obs);
    EXPECT_EQ(countOf(row, Count::Grf), 5);
    EXPECT_EQ(countOf(row, Count::IspIndex), 10);
    EXPECT_TRUE(row.dataCheckPassed);
}

TEST(NotEntered, OnlyAllFiveCountsAt255LeaveTheEntryOut) {
    Observation obs = observationAt(2024, 1, 1, 9, 0);
    EXPECT_FALSE(interSolEntered(obs));
    obs.ef = 0;
    EXPECT_TRUE(interSolEntered(obs));
    // Once one count differs from 255, the entry counts as made and the other 255s are taken as
    // real numbers instead of being left empty.
    EXPECT_EQ(countOf(observationRow(obs), Count::Gr), 255);
    EXPECT_FALSE(conditionEntered(255));
    EXPECT_TRUE(conditionEntered(5));
}

}  // namespace
}  // namespace macularium
