/*
 * Checks the calendar arithmetic against tables of known values and, for Julian dates, against a
 * second formula computed here. Dates are written day, year, month, with months counted from 0, so
 * {12, 1997, 3} is 12 April 1997. Minutes of the day may be negative, which places an instant on
 * the evening before the date it is given with. The sweep over two centuries steps with nextDay,
 * so it depends on that function as well as on julianDate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "astro/calendar.hpp"

namespace macularium {
namespace {

TEST(Calendar, JulianDates) {
    struct Case {
        CalendarDate date;
        std::int16_t minutes;
        double jd;
    };
    const Case cases[] = {
        {{12, 1997, 3}, 0, 2450550.5},
        {{1, 2000, 0}, 720, 2451545.0},
        {{12, 1997, 3}, -30, 2450550.5 - 30.0 / 1440.0},  // 23:30 UT on 11 April
        {{13, 1992, 9}, 0, 2448908.5},
        {{1, 1900, 2}, 0, 2415079.5},   // 1 March 1900, the first day the plain formula holds
        {{28, 2100, 1}, 0, 2488127.5},  // 28 February 2100, its last
        {{29, 2000, 1}, 1440, 2451604.5},
        // Beyond that range the Gregorian centuries count.
        {{1, 1899, 5}, 0, 2414806.5},
        {{1, 1750, 5}, 0, 2360385.5},
        {{15, 1582, 9}, 0, 2299160.5},  // the first day of the Gregorian calendar
        {{1, 0, 0}, 0, 1721059.5},
        {{1, 1, 0}, 0, 1721425.5},
        {{1, 1850, 0}, 0, 2396758.5},
        {{1, 2100, 2}, 0, 2488128.5},
        {{1, 2500, 0}, 0, 2634166.5},
        {{31, 9999, 11}, 0, 5373483.5},
        {{1, 1900, 0}, -60, 2415020.5 - 60.0 / 1440.0},
    };
    for (const auto& c : cases) {
        // The comparison is exact, with no tolerance. The message prints the month plus 1, as
        // people write it.
        EXPECT_EQ(julianDate(c.date, c.minutes), c.jd)
            << c.date.day << "." << c.date.month + 1 << "." << c.date.year << " " << c.minutes;
    }
}

// The plain formula, exact from 1 March 1900 to 28 February 2100: 32-bit products, the rest in
// extended precision.
double plainJulianDate(const CalendarDate& date, std::int16_t minutes) {
    // Widened before multiplying: 367 * 1997 = 732899 does not fit in 16 bits.
    const auto y = static_cast<std::int32_t>(date.year);
    const auto m = static_cast<std::int32_t>(date.month) + 1;
    // For 12 April 1997 at 0 minutes, m = 4: 732899 - 3496 + 122 + 12 + 1721013.5 = 2450550.5. The
    // term 7 * (y + ...) / 4 makes every fourth year a leap year, which 1900 and 2100 are not,
    // hence the limits of the range.
    const long double jd = static_cast<long double>(367 * y) -
                           std::trunc(7.0L * (y + std::trunc((m + 9.0L) / 12.0L)) / 4.0L) +
                           std::trunc(static_cast<long double>(275 * m) / 9.0L) + date.day +
                           static_cast<long double>(minutes) / 1440.0L + 1721013.5L;
    return static_cast<double>(jd);
}

TEST(Calendar, JulianDatesFrom1900To2100AreThoseOfThePlainFormula) {
    std::size_t days = 0;
    // The end date is excluded, and nextDay has to land on it exactly for the loop to finish
    // there.
    for (CalendarDate date{1, 1900, 2}; date != CalendarDate{1, 2100, 2}; nextDay(date), ++days) {
        // The last two are the limits of a 16-bit minute count, nearly 23 days either way; the
        // date alone must still decide the calendar terms.
        for (const int minutes : {0, 1, 719, 720, 1439, -1, -120, 32767, -32768}) {
            const auto m = static_cast<std::int16_t>(minutes);
            const double jd = julianDate(date, m);
            const double plain = plainJulianDate(date, m);
            // Compares the bits, so a difference in the last place fails. ASSERT stops at the
            // first mismatch instead of reporting one for each later day.
            ASSERT_EQ(std::memcmp(&jd, &plain, sizeof jd), 0)
                << date.day << "." << date.month + 1 << "." << date.year << " " << minutes;
        }
    }
    EXPECT_EQ(days, 73049U);  // 2488128.5 - 2415079.5
}

TEST(Calendar, MinutesOfTheDayAreSigned) {
    // Only the hour carries the sign: -1 * 60 + 30 = -30.
    EXPECT_EQ(minutesOfDay({-1, 30, 0, 0}), -30);
    EXPECT_EQ(minutesOfDay({23, 59, 0, 0}), 1439);
}

TEST(Calendar, NextDay) {
    struct Case {
        CalendarDate from;
        CalendarDate to;
    };
    const Case cases[] = {
        {{31, 1997, 11}, {1, 1998, 0}},   {{28, 2000, 1}, {29, 2000, 1}},
        {{29, 2000, 1}, {1, 2000, 2}},    {{28, 1999, 1}, {1, 1999, 2}},
        {{28, 1900, 1}, {1, 1900, 2}},    {{30, 1997, 3}, {1, 1997, 4}},
        {{12, 1997, 3}, {13, 1997, 3}},   {{31, 1997, 0}, {1, 1997, 1}},
        {{40, 1997, 99}, {41, 1997, 99}},  // a damaged month has no last day
    };
    for (const auto& c : cases) {
        // nextDay changes its argument in place, so it works on a copy and c.from stays intact for
        // the message.
        CalendarDate date = c.from;
        nextDay(date);
        EXPECT_EQ(date, c.to) << c.from.day << "." << c.from.month << "." << c.from.year;
    }
}

TEST(Calendar, PreviousDayAndTheUtOfEarlyHours) {
    struct Case {
        CalendarDate from;
        CalendarDate to;
    };
    const Case cases[] = {
        {{1, 1998, 0}, {31, 1997, 11}}, {{1, 2000, 2}, {29, 2000, 1}},
        {{1, 1900, 2}, {28, 1900, 1}},  {{13, 1997, 3}, {12, 1997, 3}},
        {{1, 1997, 4}, {30, 1997, 3}},
    };
    for (const auto& c : cases) {
        CalendarDate date = c.from;
        previousDay(date);
        EXPECT_EQ(date, c.to) << c.from.day << "." << c.from.month << "." << c.from.year;
    }
    // Hour -1, minute 30 is -30 minutes, which is 23:30 on the day before, here across a year's
    // end.
    const UtDateTime early = utDateTime({1, 1998, 0}, {-1, 30, 0, 0});
    EXPECT_EQ(early.date, (CalendarDate{31, 1997, 11}));
    EXPECT_EQ(early.hour, 23);
    EXPECT_EQ(utDateTime({1, 1998, 0}, {-2, 0, 0, 0}).hour, 22);
    EXPECT_EQ(utDateTime({1, 1998, 0}, {7, 5, 0, 0}).date, (CalendarDate{1, 1998, 0}));
}

TEST(Calendar, DateText) {
    // The day is padded with spaces to two places and the year to four.
    EXPECT_EQ(dateText({12, 1997, 3}), "12.duben 1997");
    EXPECT_EQ(dateText({5, 1998, 0}), " 5.leden 1998");
    EXPECT_EQ(dateText({1, 1997, 8}), " 1.zaří 1997");
    EXPECT_EQ(dateText({1, 999, 11}), " 1.prosinec  999");
    // Months run from 0 to 11, so 12 has no name and gives a question mark.
    EXPECT_EQ(dateText({1, 1997, 12}), " 1.? 1997");
    EXPECT_EQ(monthNames()[1], "únor");
}

}  // namespace
}  // namespace macularium
