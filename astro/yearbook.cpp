/*
 * Replaces the computed orientation by yearbook values and converts such values from and to text.
 * readYearbookFields checks six texts in degrees and gives two orientations in radians, the unit
 * interpolateYearbook works in before it reduces the groups again.
 */
#include "astro/yearbook.hpp"

#include <charconv>
#include <cmath>
#include <numbers>

#include "astro/calendar.hpp"
#include "astro/reduction.hpp"

namespace macularium {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double maxYearbookB0 = 7.3;  // degrees

double between(double start, double next, double t) {
    return t * (next - start) + start;
}

}  // namespace

void interpolateYearbook(Observation& obs, const SolarOrientation& dayStart,
                         const SolarOrientation& nextDay) {
    obs.ephemDay0 = dayStart;
    obs.ephemDay1 = nextDay;
    // The fraction of the day gone by: 06:00 gives 360 / 1440 = 0.25.
    const double t = minutesOfDay(obs.time) / 1440.0;
    obs.ephemNow.b0 = between(dayStart.b0, nextDay.b0, t);
    obs.ephemNow.p = between(dayStart.p, nextDay.p, t);
    double nextL0 = nextDay.l0;
    // A difference above half a turn means the days straddle 0. From 0.1 to 6.15 the second
    // becomes -0.133; halfway gives -0.017, which is brought back to 6.267 below.
    if (nextL0 - dayStart.l0 > std::numbers::pi) {
        nextL0 -= twoPi;
    } else if (dayStart.l0 - nextL0 > std::numbers::pi) {
        nextL0 += twoPi;
    }
    double l0 = std::fmod(between(dayStart.l0, nextL0, t), twoPi);
    // fmod keeps the sign of its first argument, so a negative angle needs a turn added.
    if (l0 < 0.0) {
        l0 += twoPi;
    }
    if (l0 >= twoPi) {
        l0 = 0.0;  // a value just below 0 that the addition rounded up to a full turn
    }
    obs.ephemNow.l0 = l0;
    reduceAll(obs);
}

std::string yearbookText(double degrees) {
    // Fixed notation of the largest double with 10 decimals takes 321 characters, so to_chars
    // cannot run out of room.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), degrees,
                                      std::chars_format::fixed, 10);
    std::string text(buffer.data(), result.ptr);
    if (text.size() > 10) {
        // Cuts without rounding: 123.4567890123 becomes 123.456789.
        text.resize(10);
    }
    return text;
}

std::variant<YearbookValues, InvalidField> readYearbookFields(
    const std::array<std::string_view, 6>& texts) {
    std::array<double, 6> radians{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto degrees = readDecimalField(texts[i]);
        // Each day has three texts with B0 in the middle, so indices 1 and 4 have the limit of 7.3
        // degrees either way. The first field that fails ends the reading and is the one reported.
        const bool isB = i % 3 == 1;
        if (!degrees || (isB && std::fabs(*degrees) > maxYearbookB0)) {
            return InvalidField{yearbookFieldIds[i]};
        }
        radians[i] = *degrees * std::numbers::pi / 180.0;
    }
    return YearbookValues{{radians[1], radians[2], radians[0]},
                          {radians[4], radians[5], radians[3]}};
}

}  // namespace macularium
