/*
 * Turns stored dates, whose months count from 0, into Julian dates, neighbouring days and display
 * text. The month table with its leap-year correction drives both day steps, and the step back
 * also serves to normalise observation times just before midnight. Nothing here keeps state; the
 * day steps change the date they are given in place.
 */
#include "astro/calendar.hpp"

#include <cmath>

namespace macularium {

namespace {

constexpr std::array<std::uint8_t, 12> monthLengths = {31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};

// Right-aligned in a field of the given width, no leading zeros.
std::string padded(unsigned value, std::size_t width) {
    std::string text = std::to_string(value);
    // A longer number stays whole; without the test the unsigned difference would wrap to a huge
    // count.
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// Rounds down for a positive b, where plain division rounds towards zero: January of year 0 passes
// -1 / 100 and needs century -1, not 0.
std::int32_t floorDiv(std::int32_t a, std::int32_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

}  // namespace

const std::array<std::string_view, 12>& monthNames() {
    static constexpr std::array<std::string_view, 12> names = {
        "leden",    "únor",  "březen", "duben", "květen",   "červen",
        "červenec", "srpen", "zaří",   "říjen", "listopad", "prosinec"};
    return names;
}

std::string_view monthName(std::uint16_t month) {
    return month < 12 ? monthNames()[month] : std::string_view("?");
}

bool isLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(std::uint16_t month, unsigned year) {
    if (month >= 12) {
        return 0;
    }
    return monthLengths[month] + (month == 1 && isLeapYear(year) ? 1U : 0U);
}

double julianDate(const CalendarDate& date, std::int16_t minutes) {
    const auto y = static_cast<std::int32_t>(date.year);
    const auto m = static_cast<std::int32_t>(date.month) + 1;
    const long double yl = y;
    const long double ml = m;
    const long double janFeb = std::trunc((ml + 9.0L) / 12.0L);
    // The formula counts every fourth year a leap year; the Gregorian centuries add these whole
    // days, none from 1 March 1900 to 28 February 2100. January and February belong to the year
    // before.
    const std::int32_t centuries = floorDiv(m <= 2 ? y - 1 : y, 100);
    const std::int32_t gregorianDays = 2 - centuries + floorDiv(centuries, 4) + 13;
    // Noon on 1 January 2000 gives 734000 - 3500 + 30 + 1 + 0 + 0.5 + 1721013.5 = 2451545.0.
    const long double jd =
        static_cast<long double>(367 * y) - std::trunc(7.0L * (yl + janFeb) / 4.0L) +
        std::trunc(static_cast<long double>(275 * m) / 9.0L) + static_cast<long double>(date.day) +
        static_cast<long double>(gregorianDays) + static_cast<long double>(minutes) / 1440.0L +
        1721013.5L;
    return static_cast<double>(jd);
}

std::int16_t minutesOfDay(const TimeRecord& time) {
    // A negative hour still takes its minutes forwards: -1 h 30 min gives -30, which is 23:30 of
    // the day before.
    return static_cast<std::int16_t>(time.hour * 60 + time.minute);
}

void nextDay(CalendarDate& date) {
    // The month test comes first because daysInMonth gives 0 for a month outside the table, which
    // a day of 0 would match; such dates only have their day counted up.
    if (date.month < 12 && date.day == daysInMonth(date.month, date.year)) {
        date.day = 1;
        if (date.month == 11) {
            date.month = 0;
            ++date.year;
        } else {
            ++date.month;
        }
    } else {
        ++date.day;
    }
}

void previousDay(CalendarDate& date) {
    if (date.day > 1 || date.month >= 12) {
        --date.day;
        return;
    }
    if (date.month == 0) {
        date.month = 11;
        --date.year;
    } else {
        --date.month;
    }
    // Month and year must already be stepped back here, so that 1 March 2000 becomes 29 February.
    date.day = static_cast<std::uint16_t>(daysInMonth(date.month, date.year));
}

UtDateTime utDateTime(const CalendarDate& date, const TimeRecord& time) {
    UtDateTime ut{date, time.hour, time.minute};
    // Hours below -2 pass through unchanged, with the date as stored.
    if (ut.hour < 0 && ut.hour >= -2) {
        previousDay(ut.date);
        ut.hour += 24;
    }
    return ut;
}

std::string dateText(const CalendarDate& date) {
    return padded(date.day, 2) + "." + std::string(monthName(date.month)) + " " +
           padded(date.year, 4);
}

}  // namespace macularium
