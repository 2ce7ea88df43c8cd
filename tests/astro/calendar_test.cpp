#include <gtest/gtest.h>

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
        {{1, 1900, 2}, 0, 2415079.5},   // 1 March 1900, where the formula starts to hold
        {{28, 2100, 1}, 0, 2488127.5},  // 28 February 2100, where it ends
        {{29, 2000, 1}, 1440, 2451604.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(julianDate(c.date, c.minutes), c.jd) << c.date.day << "." << c.date.month;
    }
}

TEST(Calendar, MinutesOfTheDayAreSigned) {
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
    const UtDateTime early = utDateTime({1, 1998, 0}, {-1, 30, 0, 0});
    EXPECT_EQ(early.date, (CalendarDate{31, 1997, 11}));
    EXPECT_EQ(early.hour, 23);
    EXPECT_EQ(utDateTime({1, 1998, 0}, {-2, 0, 0, 0}).hour, 22);
    EXPECT_EQ(utDateTime({1, 1998, 0}, {7, 5, 0, 0}).date, (CalendarDate{1, 1998, 0}));
}

TEST(Calendar, DateText) {
    EXPECT_EQ(dateText({12, 1997, 3}), "12.duben 1997");
    EXPECT_EQ(dateText({5, 1998, 0}), " 5.leden 1998");
    EXPECT_EQ(dateText({1, 1997, 8}), " 1.zaří 1997");
    EXPECT_EQ(dateText({1, 999, 11}), " 1.prosinec  999");
    EXPECT_EQ(dateText({1, 1997, 12}), " 1.? 1997");
    EXPECT_EQ(monthNames()[1], "únor");
}

}  // namespace
}  // namespace macularium
