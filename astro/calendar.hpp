#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/observation.hpp"

namespace macularium {

// Czech month names, index 0 = January; "zaří" is the program's own spelling.
const std::array<std::string_view, 12>& monthNames();
// The name of a stored month, "?" for a month outside 0..11 (only a damaged file holds one).
std::string_view monthName(std::uint16_t month);

bool isLeapYear(unsigned year);
// Days in a 0-based month of a year; 0 for a month outside 0..11.
unsigned daysInMonth(std::uint16_t month, unsigned year);

// Julian date of a date of the proleptic Gregorian calendar and a signed number of minutes since
// 0 h UT of that date; negative minutes reach back into the day before.
double julianDate(const CalendarDate& date, std::int16_t minutes);

// Minutes since 0 h UT of the observation time, as a signed 16-bit count.
std::int16_t minutesOfDay(const TimeRecord& time);

void nextDay(CalendarDate& date);
void previousDay(CalendarDate& date);

// The UT date and time an observation's record stands for: an hour of -1 or -2 (a time entered
// shortly after local midnight) is 23 or 22 h of the day before.
struct UtDateTime {
    CalendarDate date;
    int hour = 0;
    int minute = 0;
};
UtDateTime utDateTime(const CalendarDate& date, const TimeRecord& time);

// " 5.leden 1998": the day in two places, ".", the month name, a blank, the year in four places.
std::string dateText(const CalendarDate& date);

}  // namespace macularium
