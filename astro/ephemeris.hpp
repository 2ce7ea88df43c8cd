#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/observation.hpp"

namespace macularium {

// Orientation of the Sun at a Julian date (UT taken as is): the classical elements of the solar
// equator, inclination 7.25 degrees, sidereal period 25.38 days from JD 2398220, fixed obliquity.
SolarOrientation orientationAt(double julianDate);

// Carrington rotation number at a Julian date: 1932 at the observing time of day on
// 1/2 February 1998, one more at every wrap of L0 through 0 seen one day at a time. It equals
// that day-by-day count, found without the walk, for the Julian dates of years 0 to 65535.
std::int16_t rotationNumber(double julianDate);

// The orientations at 0 h UT of the dates met so far, for a run of observations that share their
// dates: each is orientationAt of the date's 0 h, computed once. Kept to some thousands of dates.
class DayOrientations {
 public:
    SolarOrientation at(const CalendarDate& date);

 private:
    std::unordered_map<std::uint64_t, SolarOrientation> known_;
};

// Julian date, the three orientations and the rotation number from the observation's own date and
// time; the groups are left as they are. The day's two orientations come from days when given.
void computeEphemeris(Observation& obs, DayOrientations* days = nullptr);
// Of those, the Julian date and the three orientations only: what a record stores of them.
void computeOrientations(Observation& obs, DayOrientations* days = nullptr);

}  // namespace macularium
