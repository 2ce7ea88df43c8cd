#pragma once

#include <cstdint>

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

}  // namespace macularium::detail
