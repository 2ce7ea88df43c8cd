#include "astro/ephemeris.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/calendar.hpp"
#include "astro/ephemeris_detail.hpp"
#include "astro/reduction.hpp"

namespace macularium {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2.0 * std::numbers::pi;

constexpr double rad(double degrees) {
    return degrees * pi / 180.0;
}

constexpr double rotationReference = 2450846.0;  // 1/2 February 1998
constexpr std::int16_t referenceRotation = 1932;

SolarOrientation orientationFrom(const detail::SunLongitudes& sun, double l0) {
    const double fromNode = rad(sun.ecliptic - sun.node);
    SolarOrientation o;
    o.b0 = bisectionArcsine(0.126199 * std::sin(fromNode));  // sin 7.25 degrees
    // -tan 23.5 degrees (a fixed obliquity) and -tan 7.25 degrees
    o.p = std::atan(-0.4348124 * std::cos(rad(sun.ecliptic))) +
          std::atan(-0.12721661 * std::cos(fromNode));
    o.l0 = l0;
    return o;
}

// Day by day, L0 falls by some 13.2 degrees and rises only where it wraps through 0, so the
// day-by-day count of wraps is the change of the continuous L0 in whole turns between the
// reference instant (the same time of day) and the observation. The count is kept in 16 bits.
std::int16_t rotationNumberFrom(double julianDate, const detail::CentralMeridian& atDate) {
    const double reference = rotationReference + (julianDate - std::trunc(julianDate));
    const detail::CentralMeridian atReference =
        detail::centralMeridianAt(reference, detail::sunLongitudesAt(reference));
    const std::int64_t wraps = atReference.continuousTurns - atDate.continuousTurns;
    return static_cast<std::int16_t>(referenceRotation + wraps);
}

}  // namespace

namespace detail {

SunLongitudes sunLongitudesAt(double j) {
    const double d = j - 2451545.0;
    const double meanLongitude = 0.9856474 * d + 280.4664485;
    const double meanAnomaly = rad(0.9856003 * d + 357.5277233);
    SunLongitudes sun;
    sun.ecliptic =
        meanLongitude + 1.915 * std::sin(meanAnomaly) + 0.02 * std::sin(2.0 * meanAnomaly);
    sun.node = (j - 2396757.5) * 0.013958 / 365.25 + 73.667;
    return sun;
}

double etaInQuadrant(double eta, double degreesFromNode) {
    double a = degreesFromNode + 180.0;
    a = a - 360.0 * std::trunc(a / 360.0);
    if (a < 0.0) {
        a += 360.0;
    }
    double e = eta * 180.0 / pi;
    if (eta < 0.0) {
        e += 360.0;
    }
    return std::fabs(e - a) > 180.0 ? eta + pi : eta;
}

CentralMeridian centralMeridianAt(double j, const SunLongitudes& sun) {
    const double fromNode = rad(sun.ecliptic - sun.node);
    // cos 7.25 degrees; the tangent is formed as sine over cosine
    const double eta = etaInQuadrant(
        std::atan(0.9920049 * (std::sin(fromNode) / std::cos(fromNode))), sun.ecliptic - sun.node);
    // 360/25.38 = 14.18439716 degrees a day from the epoch JD 2398220
    const double unreduced = eta - rad((j - 2398220.0) * 14.18439716);
    const double turns = std::trunc(unreduced / twoPi);
    CentralMeridian cm;
    cm.l0 = unreduced - twoPi * turns;
    cm.continuousTurns = static_cast<std::int64_t>(turns);
    if (cm.l0 < 0.0) {
        cm.l0 += twoPi;
        cm.continuousTurns -= 1;
    }
    // eta lies within a few tenths of a degree of the longitude from the node turned by half a
    // circle, up to whole turns; counting those makes the continued L0 free of eta's jumps.
    cm.continuousTurns += static_cast<std::int64_t>(std::nearbyint((fromNode + pi - eta) / twoPi));
    return cm;
}

}  // namespace detail

SolarOrientation orientationAt(double julianDate) {
    const detail::SunLongitudes sun = detail::sunLongitudesAt(julianDate);
    return orientationFrom(sun, detail::centralMeridianAt(julianDate, sun).l0);
}

double bisectionArcsine(double e) {
    if (std::isnan(e)) {
        return e;
    }
    e = std::clamp(e, -1.0, 1.0);
    double low = e > 0.0 ? 0.0 : -pi / 2.0;
    double high = e > 0.0 ? pi / 2.0 : 0.0;
    for (;;) {
        const double x = (low + high) / 2.0;
        const double s = std::sin(x);
        // The interval stops shrinking after some 60 halvings; x is then as close as it gets.
        if (std::fabs(e - s) <= 1e-6 || x == low || x == high) {
            return x;
        }
        if (s > e) {
            high = x;
        } else {
            low = x;
        }
    }
}

std::int16_t rotationNumber(double julianDate) {
    return rotationNumberFrom(
        julianDate, detail::centralMeridianAt(julianDate, detail::sunLongitudesAt(julianDate)));
}

void recomputeObservation(Observation& obs) {
    obs.julianDate = julianDate(obs.date, minutesOfDay(obs.time));
    const detail::SunLongitudes sun = detail::sunLongitudesAt(obs.julianDate);
    const detail::CentralMeridian now = detail::centralMeridianAt(obs.julianDate, sun);
    obs.ephemNow = orientationFrom(sun, now.l0);
    obs.ephemDay0 = orientationAt(julianDate(obs.date, 0));
    CalendarDate following = obs.date;
    nextDay(following);
    obs.ephemDay1 = orientationAt(julianDate(following, 0));
    obs.rotation = rotationNumberFrom(obs.julianDate, now);
    reduceAll(obs);
}

}  // namespace macularium
