/*
 * Formats dates and times as zero-padded text; the overloads for an observation first convert its
 * stored date and time to UT.
 */
#include "cli/observation_text.hpp"

#include "astro/calendar.hpp"

namespace macularium::cli {

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Months count from 0, hence the + 1: year 987, month 0, day 5 gives "0987-01-05".
std::string isoDate(const CalendarDate& date) {
    std::string year = std::to_string(date.year);
    year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
    return year + "-" + twoDigits(date.month + 1) + "-" + twoDigits(date.day);
}

std::string isoDate(const Observation& obs) {
    return isoDate(utDateTime(obs.date, obs.time).date);
}

std::string utTime(const Observation& obs) {
    const UtDateTime ut = utDateTime(obs.date, obs.time);
    return twoDigits(ut.hour) + ":" + twoDigits(ut.minute);
}

}  // namespace macularium::cli
