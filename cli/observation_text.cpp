#include "cli/observation_text.hpp"

#include <cstdio>

#include "astro/calendar.hpp"

namespace macularium::cli {

namespace {

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string isoDate(const Observation& obs) {
    const UtDateTime ut = utDateTime(obs.date, obs.time);
    std::string year = std::to_string(ut.date.year);
    year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
    return year + "-" + twoDigits(ut.date.month + 1) + "-" + twoDigits(ut.date.day);
}

std::string utTime(const Observation& obs) {
    const UtDateTime ut = utDateTime(obs.date, obs.time);
    return twoDigits(ut.hour) + ":" + twoDigits(ut.minute);
}

}  // namespace macularium::cli
