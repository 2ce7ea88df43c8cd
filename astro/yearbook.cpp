#include "astro/yearbook.hpp"

#include <cmath>
#include <numbers>

#include "astro/calendar.hpp"
#include "astro/reduction.hpp"

namespace macularium {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

double interpolated(double start, double next, double t) {
    return t * (next - start) + start;
}

}  // namespace

void interpolateYearbook(Observation& obs, const SolarOrientation& dayStart,
                         const SolarOrientation& nextDay) {
    obs.ephemDay0 = dayStart;
    obs.ephemDay1 = nextDay;
    const double t = minutesOfDay(obs.time) / 1440.0;
    obs.ephemNow.b0 = interpolated(dayStart.b0, nextDay.b0, t);
    obs.ephemNow.p = interpolated(dayStart.p, nextDay.p, t);
    double nextL0 = nextDay.l0;
    if (nextL0 - dayStart.l0 > std::numbers::pi) {
        nextL0 -= twoPi;
    } else if (dayStart.l0 - nextL0 > std::numbers::pi) {
        nextL0 += twoPi;
    }
    double l0 = std::fmod(interpolated(dayStart.l0, nextL0, t), twoPi);
    if (l0 < 0.0) {
        l0 += twoPi;
    }
    if (l0 >= twoPi) {
        l0 = 0.0;  // a value just below 0 that the addition rounded up to a full turn
    }
    obs.ephemNow.l0 = l0;
    reduceAll(obs);
}

}  // namespace macularium
