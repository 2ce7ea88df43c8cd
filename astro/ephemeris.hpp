#pragma once

#include <cstdint>

#include "core/observation.hpp"

namespace macularium {

// Orientation of the Sun at a Julian date (UT taken as is): the classical elements of the solar
// equator, inclination 7.25 degrees, sidereal period 25.38 days from JD 2398220, fixed obliquity.
SolarOrientation orientationAt(double julianDate);

// Arc sine by bisection, to |e - sin x| <= 1e-6; the stored values of the groups depend on its
// exact steps. e is clamped to [-1, 1]; a NaN gives NaN.
double bisectionArcsine(double e);

// Carrington rotation number at a Julian date: 1932 at the observing time of day on
// 1/2 February 1998, one more at every wrap of L0 through 0 seen one day at a time. It equals
// that day-by-day count, found without the walk, for the Julian dates of years 0 to 65535.
std::int16_t rotationNumber(double julianDate);

// Julian date, the three orientations and the rotation number from the observation's own date and
// time, then every group reduced again.
void recomputeObservation(Observation& obs);

}  // namespace macularium
