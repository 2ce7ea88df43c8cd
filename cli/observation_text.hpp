#pragma once

#include <string>

#include "core/observation.hpp"

namespace macularium::cli {

constexpr double degreesPerRadian = 57.295779513082320876798154814105;

// "1997-04-12" and "09:30" of the UT instant the record stands for.
std::string isoDate(const Observation& obs);
std::string utTime(const Observation& obs);

std::string isoDate(const CalendarDate& date);
std::string twoDigits(int value);

}  // namespace macularium::cli
