#pragma once

#include <optional>
#include <string_view>

#include "core/observation.hpp"

namespace macularium::cli {

// A UT instant as the command line gives it.
struct Instant {
    CalendarDate date;
    int hour = 0;
    int minute = 0;
};

// "YYYY-MM-DD" in digits, whether or not that day exists.
struct DateDigits {
    int year = 0;
    int month = 0;
    int day = 0;
};
std::optional<DateDigits> dateDigits(std::string_view text);

// The day of the Gregorian calendar the digits name, if there is one.
std::optional<CalendarDate> existingDate(const DateDigits& digits);

// "HH:MM", 00:00 to 23:59, into the instant's hour and minute.
bool parseTime(std::string_view text, Instant& instant);

}  // namespace macularium::cli
