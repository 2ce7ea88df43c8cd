/*
 * Checks the evaluation of a network of observers. Observations from several files are reduced to
 * one value per observer and day, and from these come daily means, monthly coefficients k against
 * a reference, and days scaled by k. Further tests cover monthly, smoothed and yearly means,
 * decimal years, the parser of a published daily series, and the guarding of text for
 * spreadsheets. Months in stored dates count from 0, and a month number is the year times 12 plus
 * that month.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "evaluation/network_series.hpp"
#include "evaluation/reference_series.hpp"
#include "evaluation/table_text.hpp"
#include "tests/evaluation/series_fixture.hpp"

namespace macularium {
namespace {

using test::observationAt;

// An observation of March 2024 by an observer with given SIDC conditions and r = 10 + spots
// (one group).
Observation observed(const char* observer, int day, int hour, int minute, std::uint8_t sidc,
                     std::int16_t spots) {
    // The fixture takes the month as written, 3 for March, while the stored date holds 2; code
    // that edits the date afterwards must use the stored form.
    Observation obs =
        observationAt(2024, 3, static_cast<std::uint16_t>(day), static_cast<std::int16_t>(hour),
                      static_cast<std::uint16_t>(minute), {spots});
    obs.observer = *ObserverName::fromUtf8(observer);
    obs.sidcConditions = sidc;
    return obs;
}

// Owns the observation lists and the file entries that point into them, so it has to stay alive
// while its days are computed. A copy would still point at the lists of the original.
struct Network {
    std::vector<ObservationList> lists;
    std::vector<NetworkFile> files;

    explicit Network(std::vector<std::vector<Observation>> perFile) {
        // The lists get their final number before any address is taken; growing this vector later
        // could move them and leave the pointers in the file entries dangling.
        lists.resize(perFile.size());
        for (std::size_t i = 0; i < perFile.size(); ++i) {
            for (Observation& obs : perFile[i]) {
                lists[i].append(std::move(obs));
            }
        }
        for (std::size_t i = 0; i < lists.size(); ++i) {
            // The names f0.zor, f1.zor and so on follow the position in the input, and the tests
            // of unnamed observers expect them.
            files.push_back({"f" + std::to_string(i) + ".zor", &lists[i]});
        }
    }
    NetworkDays days() const { return networkDays(files); }
};

// The cases settle one rule at a time: conditions first, then time, then file order. The
// candidates in a case have different spots, so the value of r alone tells which observation was
// taken.
TEST(NetworkDays, ObserversDailyValueIsTheBestConditionsThenEarliestThenFirstFile) {
    struct Case {
        const char* what;
        std::vector<std::vector<Observation>> files;
        int r;  // of the observation taken
        // Index of the file that supplied the value, counted from 0 in the order given.
        std::size_t file;
    };
    // Conditions rank from the low number up, and 0, 7 and 255 all come behind 5. In the fourth
    // case the 0 at 8:00 therefore loses to the 5 at 9:00, which gives 10 + 3 = 13.
    const std::vector<Case> cases = {
        {"better conditions win over an earlier time",
         {{observed("Novák", 1, 8, 0, 3, 5), observed("Novák", 1, 10, 0, 2, 17)}},
         27,
         0},
        {"255 comes after 5",
         {{observed("Novák", 1, 8, 0, 255, 1), observed("Novák", 1, 12, 0, 5, 2)}},
         12,
         0},
        {"any other byte ranks with 255: the earlier of them",
         {{observed("Novák", 1, 9, 0, 7, 3), observed("Novák", 1, 8, 0, 255, 4)}},
         14,
         0},
        {"0 ranks with 255 too",
         {{observed("Novák", 1, 9, 0, 5, 3), observed("Novák", 1, 8, 0, 0, 4)}},
         13,
         0},
        {"a tie on conditions: the earliest UT",
         {{observed("Novák", 1, 10, 0, 2, 5), observed("Novák", 1, 9, 30, 2, 17)}},
         27,
         0},
        {"a tie on conditions and time: the file listed first",
         {{observed("Novák", 1, 10, 0, 2, 5)}, {observed("Novák", 1, 10, 0, 2, 17)}},
         15,
         0},
        {"trailing blanks do not make another observer",
         {{observed("Novák  ", 1, 10, 0, 2, 5)}, {observed("Novák", 1, 9, 0, 2, 17)}},
         27,
         1},
    };
    for (const Case& c : cases) {
        const NetworkDays days = Network(c.files).days();
        // Two observations by one observer on one day must leave a single value; the assertion
        // also protects the access to the first element below.
        ASSERT_EQ(days.values.size(), 1U) << c.what;
        EXPECT_EQ(days.observers, std::vector<std::string>{"Novák"}) << c.what;
        EXPECT_EQ(days.values[0].r, c.r) << c.what;
        EXPECT_EQ(days.values[0].file, c.file) << c.what;
    }
}

TEST(NetworkDays, UnnamedObservationsBelongToAnObserverNamedAfterTheirFile) {
    // An empty name and the default name, with or without trailing blanks, become one observer per
    // file. The name \"unknown\" is an ordinary one and is kept apart.
    const NetworkDays days =
        Network({{observed("unknow", 1, 8, 0, 1, 1), observed("Novák", 1, 8, 0, 1, 2)},
                 {observed("", 1, 8, 0, 1, 3), observed("unknow ", 2, 8, 0, 1, 4),
                  observed("unknown", 2, 8, 0, 1, 5)}})
            .days();
    EXPECT_EQ(days.observers,
              (std::vector<std::string>{"Novák", "unknow (f0.zor)", "unknow (f1.zor)", "unknown"}));
    ASSERT_EQ(days.values.size(), 5U);
    EXPECT_EQ(days.values[2].observer, 2U);  // "" of f1, day 1
    EXPECT_EQ(days.values[3].observer, 2U);  // "unknow " of f1, day 2
    const std::vector<DaySummary> daily = networkDaily(days);
    ASSERT_EQ(daily.size(), 2U);
    EXPECT_EQ(daily[0].observers, 3);
    EXPECT_DOUBLE_EQ(daily[0].mean, 12.0);  // (11 + 12 + 13) / 3
    // The squared deviations 1, 0 and 1 are divided by 3, the number of observers, and not by 2.
    EXPECT_NEAR(daily[0].sigma, std::sqrt(2.0 / 3.0), 1e-12);
    // The lookup ignores trailing blanks but not accents, so the plain spelling on the next line
    // finds nobody.
    EXPECT_EQ(findObserver(days, "unknow (f1.zor)  "), 2U);
    EXPECT_EQ(findObserver(days, "Novak"), std::nullopt);
}

// March: P (the pilot) r 20, 30, -, 10 on days 1 to 4; A r 10, 0, 15; B r 0 on day 1; C r 12 on
// day 3 only. April: P 12 and A 10 on the 1st.
Network pilotAndOthers() {
    // Builds an observation from the r it should have. As one group already gives 10, r must be 0,
    // which leaves no groups at all, or at least 10: an r of 15 becomes one group of 5 spots.
    const auto at = [](const char* who, int day, std::int16_t r) {
        Observation obs = observed(who, day, 9, 0, 1, 0);
        obs.groups.clear();
        if (r > 0) {
            obs.groups.push_back(test::group(static_cast<std::int16_t>(r - 10), 1, 5.0));
        }
        return obs;
    };
    Observation april = at("P", 1, 12);
    // The stored month counts from 0, so 3 is April. The helper above builds dates in March only.
    april.date.month = 3;
    Observation aprilA = at("A", 1, 10);
    aprilA.date.month = 3;
    return Network({{at("P", 1, 20), at("P", 2, 30), at("P", 4, 10), april},
                    {at("A", 1, 10), at("A", 2, 0), at("A", 3, 15), aprilA},
                    {at("B", 1, 0), at("C", 3, 12)}});
}

// Takes the pilot's own days as the reference and follows them through the monthly rows, the
// totals of the span and the scaled daily means. Each k is a ratio of sums, not a mean of daily
// ratios, so a day with r = 0 can still take part.
TEST(ObserverMonths, KIsTheSumOfTheReferenceOverTheSumOfRInTheCommonDays) {
    const Network network = pilotAndOthers();
    const NetworkDays days = network.days();
    const std::size_t pilot = *findObserver(days, "P");
    const std::vector<DailyValue> reference = pilotSeries(days, pilot);
    // The 2 is March counted from 0.
    const int march = 2024 * 12 + 2;
    const std::vector<ObserverMonth> rows = observerMonths(days, &reference, march, march + 1);

    struct Expected {
        int month;
        const char* observer;
        bool total;
        int days;
        double r;
        int common;
        std::optional<double> k;
    };
    // In March A shares days 1 and 2 with the pilot: (20 + 30) / (10 + 0) = 5. Day 3 counts in A's
    // mean r of 25 / 3 but not in k. The total adds April, (50 + 12) / (10 + 10) = 3.1, so it is
    // computed from all the days and is not a mean of 5 and 1.2. Totals follow all the monthly
    // rows and carry the first month of the span.
    const std::vector<Expected> expected = {
        {march, "A", false, 3, 25.0 / 3, 2, 50.0 / 10},  // day 2's r of 0 counts
        {march, "B", false, 1, 0.0, 1, std::nullopt},    // a sum of r of 0
        {march, "C", false, 1, 12.0, 0, std::nullopt},   // no day with the pilot
        {march, "P", false, 3, 20.0, 3, 1.0},
        {march + 1, "A", false, 1, 10.0, 1, 1.2},
        {march + 1, "P", false, 1, 12.0, 1, 1.0},
        {march, "A", true, 4, 35.0 / 4, 3, 62.0 / 20},
        {march, "B", true, 1, 0.0, 1, std::nullopt},
        {march, "C", true, 1, 12.0, 0, std::nullopt},
        {march, "P", true, 4, 18.0, 4, 1.0},
    };
    // The loop indexes both lists together, so their sizes must agree first.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(std::string(e.observer) + (e.total ? " total" : " month"));
        EXPECT_EQ(rows[i].month, e.month);
        EXPECT_EQ(days.observers[rows[i].observer], e.observer);
        EXPECT_EQ(rows[i].total, e.total);
        EXPECT_EQ(rows[i].days, e.days);
        EXPECT_DOUBLE_EQ(rows[i].r, e.r);
        EXPECT_EQ(rows[i].common, e.common);
        // Must stop the test on a mismatch, because k is dereferenced below whenever one is
        // expected.
        ASSERT_EQ(rows[i].k.has_value(), e.k.has_value());
        if (e.k) {
            EXPECT_DOUBLE_EQ(*rows[i].k, *e.k);
        }
    }

    // r_k: the observers with a k that month, each r times its k.
    const std::vector<DaySummary> scaled = scaledDaily(days, rows);
    ASSERT_EQ(scaled.size(), 5U);       // March 1 to 4 (C's day 3 has A too), April 1
    EXPECT_EQ(scaled[0].observers, 2);  // P and A; B has no k
    // A's 10 is scaled by the March k of 5 to 50. The rows passed in also hold A's total k of 3.1,
    // which would have given 31.
    EXPECT_DOUBLE_EQ(scaled[0].mean, (20.0 + 50.0) / 2);
    EXPECT_DOUBLE_EQ(scaled[0].sigma, 15.0);
    EXPECT_EQ(scaled[2].observers, 1);  // day 3: A only, C has no k
    EXPECT_DOUBLE_EQ(scaled[2].mean, 75.0);
    EXPECT_DOUBLE_EQ(scaled[2].sigma, 0.0);

    // A span of April only leaves March out, its total included.
    const std::vector<ObserverMonth> april = observerMonths(days, &reference, march + 1, march + 1);
    // Two monthly rows, A and P, then their two totals. Row 2 is A's total, now 12 / 10 from April
    // alone instead of 3.1.
    ASSERT_EQ(april.size(), 4U);
    EXPECT_DOUBLE_EQ(*april[2].k, 1.2);
    EXPECT_TRUE(april[2].total);
}

TEST(ObserverMonths, WithoutAReferenceThereIsNoK) {
    const NetworkDays days = pilotAndOthers().days();
    // The span is wide enough to take in every month of the data, since 2024 lies near month
    // number 24288.
    for (const ObserverMonth& row : observerMonths(days, nullptr, 0, 100000)) {
        EXPECT_EQ(row.common, 0);
        EXPECT_FALSE(row.k.has_value());
    }
}

// One day per month of the given means (nothing for a gap), from January 2000.
std::vector<DaySummary> monthsOf(const std::vector<std::optional<double>>& means) {
    std::vector<DaySummary> daily;
    for (std::size_t i = 0; i < means.size(); ++i) {
        if (means[i]) {
            // The fields are day, year and month from 0. Index 14 thus becomes 15 March 2001.
            const CalendarDate date{15, static_cast<std::uint16_t>(2000 + i / 12),
                                    static_cast<std::uint16_t>(i % 12)};
            // One observer and no spread, so the deviations seen in the results come only from
            // differences between days.
            daily.push_back({dayNumber(date), 1, *means[i], 0.0});
        }
    }
    return daily;
}

// The two outer months of the thirteen have half the weight of the eleven inner ones, hence the
// division by 24 when the inner ones count twice. Only index 6 has a full window, from 0 to 12.
TEST(MonthlyMeans, TheSmoothedMeanNeedsAllThirteenMonths) {
    // (24 + 2 * 12 + 48) / 24 = 4 at the centre of 13 months; a 14th month after a gap.
    const std::vector<std::optional<double>> means = {
        24, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 48, std::nullopt, 5};
    const std::vector<PeriodMean> months = monthlyMeans(monthsOf(means));
    ASSERT_EQ(months.size(), means.size());
    for (std::size_t i = 0; i < months.size(); ++i) {
        EXPECT_EQ(months[i].period, 2000 * 12 + static_cast<int>(i));
        // A gap keeps its row, with 0 days and an empty mean, so the months stay consecutive.
        EXPECT_EQ(months[i].mean, means[i]);
        EXPECT_EQ(months[i].days, means[i] ? 1 : 0);
        if (i == 6) {
            ASSERT_TRUE(months[i].smoothed.has_value());
            EXPECT_DOUBLE_EQ(*months[i].smoothed, 4.0);
        } else {
            EXPECT_FALSE(months[i].smoothed.has_value()) << i;  // 7 and 8 lack month 13
        }
    }

    const std::vector<PeriodMean> years = yearlyMeans(monthsOf(means));
    ASSERT_EQ(years.size(), 2U);
    EXPECT_EQ(years[0].days, 12);
    EXPECT_DOUBLE_EQ(*years[0].mean, 3.0);  // (24 + 12) / 12
    // 2001 has only January's 48 and March's 5. Their mean is 26.5 and each lies 21.5 from it; the
    // empty February is not counted as 0.
    EXPECT_EQ(years[1].days, 2);
    EXPECT_DOUBLE_EQ(*years[1].mean, 26.5);
    EXPECT_DOUBLE_EQ(years[1].sigma, 21.5);
}

TEST(DecimalYears, AsThePublishedSeriesCountThem) {
    struct Case {
        int year;
        int month;
        int day;  // 0 for the month
        double expected;
    };
    // A day stands at its middle: 31 December 2024 has 365 days before it, so 365.5 / 366. A month
    // stands at its middle too: February 2024 is 31 + 29 / 2 = 45.5 days into a year of 366.
    const std::vector<Case> cases = {
        {1818, 1, 1, 1818 + 0.5 / 365},         {2024, 12, 31, 2024 + 365.5 / 366},
        {1749, 1, 0, 1749 + 15.5 / 365},        {1749, 2, 0, 1749 + 45.0 / 365},
        {2024, 2, 0, 2024 + (31 + 14.5) / 366},
    };
    for (const Case& c : cases) {
        // Both branches turn the written month into one counted from 0, the first inside a month
        // number and the second inside a date.
        const double value =
            c.day == 0 ? decimalYearOfMonth(c.year * 12 + c.month - 1)
                       : decimalYearOfDay(dayNumber({static_cast<std::uint16_t>(c.day),
                                                     static_cast<std::uint16_t>(c.year),
                                                     static_cast<std::uint16_t>(c.month - 1)}));
        EXPECT_DOUBLE_EQ(value, c.expected) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(ReferenceSeries, ReadsThePublishedDailyLayout) {
    // The three lines together cover a day without a value, a CRLF line end, and a fraction on a
    // leap day.
    const auto read = parseReferenceSeries(
        "1818;01;01;1818.001;  -1; -1.0;   0;1\n"
        "1818;01;02;1818.004;  45;  3.1;   2;1\r\n"
        "2024;02;29;2024.161;  0.5; 0.0;  1;0\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<DailyValue>>(read));
    const auto& values = std::get<std::vector<DailyValue>>(read);
    // The first line's -1 means no value, so that day is left out instead of being stored as 0 or
    // -1. Of the eight fields only the date and the value reach the result.
    const std::vector<DailyValue> expected = {{dayNumber({2, 1818, 0}), 45.0},
                                              {dayNumber({29, 2024, 1}), 0.5}};
    EXPECT_EQ(values, expected);
}

TEST(ReferenceSeries, NamesTheLineAndFieldOfAnythingElse) {
    const std::string good = "1818;01;01;1818.001;  -1; -1.0;   0;1\n";
    struct Case {
        std::string text;
        std::string message;
    };
    // Line numbers count from 1. Seven fields get a message of their own, as that is the monthly
    // layout. An empty line counts as one field, and a semicolon at the end adds a ninth. A
    // control character in a quoted field is shown as an escape. A repeated date is refused,
    // because each date must come after the one before.
    const std::vector<Case> cases = {
        {good + "1818;01;02;1818.004;  -1; -1.0;   0\n",
         "řádek 2: 7 polí místo 8: to je měsíční řada, potřeba je denní (rok; měsíc; den; "
         "desetinný rok; hodnota; odchylka; počet; příznak)"},
        {"1818;01;02;1818.004;  -1; -1.0\n", "řádek 1: 6 polí místo 8 oddělených středníkem"},
        {"1818;01;02;1818.004;  -1; -1.0;0;1;\n", "řádek 1: 9 polí místo 8 oddělených středníkem"},
        {good + "\n" + good, "řádek 2: 1 pole místo 8 oddělených středníkem"},
        {"1818;01;x2;1818.004;  -1; -1.0;   0;1\n", "řádek 1: pole 3 (den) „x2“ není celé číslo"},
        {"1818;01;02;1818.004; 4 5; -1.0;   0;1\n", "řádek 1: pole 5 (hodnota) „ 4 5“ není číslo"},
        {"1818;01;02;1818.004;  nan; -1.0;   0;1\n",
         "řádek 1: pole 5 (hodnota) „  nan“ není číslo"},
        {"1818;01;02;1818.004;  -1; -1.0;   \x01;1\n",
         "řádek 1: pole 7 (počet pozorování) „   \\x01“ není celé číslo"},
        {"1818;02;30;1818.004;  -1; -1.0;   0;1\n", "řádek 1: datum 1818-02-30 neexistuje"},
        {"1818;01;02;1818.004;  -2; -1.0;   0;1\n",
         "řádek 1: pole 5 (hodnota) „  -2“ je záporná (jen -1 znamená žádnou)"},
        {good + good, "řádek 2: datum není po datu předchozího řádku"},
    };
    for (const Case& c : cases) {
        const auto read = parseReferenceSeries(c.text);
        // The parser returns either the values or a message, so one bad line yields no values at
        // all, even when good lines precede it.
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
        EXPECT_EQ(std::get<std::string>(read), c.message);
    }
}

TEST(GuardedText, OnlyTextThatASpreadsheetWouldRunGetsTheQuote) {
    // Only the first character decides: equals, plus, minus, at sign, tab or carriage return. An
    // equals sign further in is harmless, and text that already starts with an apostrophe does not
    // get a second one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=1+2;x", "'=1+2;x"}, {"+420", "'+420"}, {"-x", "'-x"},
        {"@SUM", "'@SUM"},     {"\tA", "'\tA"},   {"\rA", "'\rA"},
        {"Novák", "Novák"},    {"a=b", "a=b"},    {"", ""},
        {"'=", "'="},
    };
    for (const auto& [text, guarded] : cases) {
        EXPECT_EQ(guardedText(text), guarded) << text;
    }
}

}  // namespace
}  // namespace macularium
