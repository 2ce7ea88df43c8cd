/*
 * Turns dates and times of fixed width into numbers, refusing anything else by an empty result or
 * false. A date takes two steps, dateDigits for its form and existingDate for the calendar, so
 * that callers can report the two failures separately.
 */
#include "cli/instant_text.hpp"

#include "astro/calendar.hpp"

namespace macularium::cli {

namespace {

// Exactly `digits` decimal digits.
std::optional<int> digitsAt(std::string_view text, std::size_t from, std::size_t digits) {
    // Checked before any character is read. Signs and spaces are refused too: "07" gives 7, "+7"
    // nothing.
    if (text.size() < from + digits) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = from; i < from + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<DateDigits> dateDigits(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return DateDigits{*year, *month, *day};
}

std::optional<CalendarDate> existingDate(const DateDigits& digits) {
    if (digits.month < 1 || digits.month > 12) {
        return std::nullopt;
    }
    // CalendarDate counts months from 0, so March is 2. The range test above must come first, or
    // month 0 would wrap around in the unsigned type.
    const auto month0 = static_cast<std::uint16_t>(digits.month - 1);
    // The year decides on February: day 29 passes for 2024 and fails for 2023.
    if (digits.day < 1 || static_cast<unsigned>(digits.day) >
                              daysInMonth(month0, static_cast<unsigned>(digits.year))) {
        return std::nullopt;
    }
    return CalendarDate{static_cast<std::uint16_t>(digits.day),
                        static_cast<std::uint16_t>(digits.year), month0};
}

bool parseTime(std::string_view text, Instant& instant) {
    if (text.size() != 5 || text[2] != ':') {
        return false;
    }
    const auto hour = digitsAt(text, 0, 2);
    const auto minute = digitsAt(text, 3, 2);
    if (!hour || !minute || *hour > 23 || *minute > 59) {
        return false;
    }
    // Written only once both parts are valid, so a refused text leaves the instant unchanged.
    instant.hour = *hour;
    instant.minute = *minute;
    return true;
}

}  // namespace macularium::cli
