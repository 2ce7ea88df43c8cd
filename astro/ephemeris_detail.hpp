#pragma once

#include <cstdint>
#include <vector>

namespace macularium::detail {

// Longitudes of the Sun at a Julian date, degrees, not reduced to one turn.
struct SunLongitudes {
    double ecliptic = 0.0;  // lambda
    double node = 0.0;      // K, the ascending node of the solar equator
};
SunLongitudes sunLongitudesAt(double julianDate);

// L0 (radians, one turn) with the whole turns it lost on the way: L0 + 2*pi*continuousTurns is
// the central-meridian longitude continued through every wrap, which falls steadily with time.
struct CentralMeridian {
    double l0 = 0.0;
    std::int64_t continuousTurns = 0;
};
CentralMeridian centralMeridianAt(double julianDate, const SunLongitudes& sun);

// The arc tangent eta (radians) moved by half a turn when it lies more than 180 degrees from the
// longitude from the node (degrees) turned by half a circle.
double etaInQuadrant(double eta, double degreesFromNode);

// The days the day-by-day rotation count visits: from the reference instant, which takes the
// date's time of day as a double near JD 2450846 holds it, in whole days towards the date, up to
// the last day that does not pass it. Before about the year 1030 that time of day is rounded to
// half the date's resolution, so the last day can fall one day short of the date's own.
struct RotationWalk {
    double first = 0.0;
    double last = 0.0;
};
RotationWalk rotationWalk(double julianDate);

// Of the days from `from` to `to` (whole days apart, either order), those on which lambda - K
// lies within a few minutes of a multiple of 90 degrees: only there can the rounding of large
// angles give eta the wrong quadrant. Days outside the Julian dates of years 0 to 65535 are not
// looked at.
std::vector<double> daysNearAQuarter(double from, double to);

}  // namespace macularium::detail
