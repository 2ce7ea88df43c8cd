#pragma once

#include <cstdint>
#include <string>

#include "core/observation.hpp"

namespace macularium::cli {

constexpr double degreesPerRadian = 57.295779513082320876798154814105;

// "1997-04-12" and "09:30" of the UT instant the record stands for.
std::string isoDate(const Observation& obs);
std::string utTime(const Observation& obs);

std::string isoDate(const CalendarDate& date);
std::string twoDigits(int value);

// A group's spot counts are shown as the unsigned words the data check adds.
inline std::uint16_t shownSpots(std::int16_t count) {
    return static_cast<std::uint16_t>(count);
}

}  // namespace macularium::cli
