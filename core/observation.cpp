/*
 * Makes the values a session starts from: group input converted to its stored form, the default
 * name and radius, and an observation dated by a clock.
 */
#include "core/observation.hpp"

#include <numbers>

#include "core/clock.hpp"

namespace macularium {

std::optional<GroupInput> GroupInput::fromDegrees(double qDegrees, double vz, std::uint16_t number,
                                                  std::int16_t spots, std::int16_t centralSpots) {
    // Degrees become radians before the conversion, so 180 is stored as pi, to the precision of
    // Real48.
    const auto q = Real48::fromDouble(qDegrees * std::numbers::pi / 180.0);
    const auto fraction = Real48::fromDouble(vz);
    if (!q || !fraction) {
        return std::nullopt;
    }
    return GroupInput{*q, *fraction, number, spots, centralSpots};
}

ObserverName defaultObserver() {
    static const ObserverName name = *ObserverName::fromUtf8("unknow");
    return name;
}

Real48 defaultRadius() {
    static const Real48 radius = *Real48::fromDouble(12.5);
    return radius;
}

Observation Observation::create(const Clock& clock) {
    const UtcDateTime now = clock.nowUtc();
    Observation obs;
    // The clock's month counts from 1 and the stored one from 0: March, 3, becomes 2.
    obs.date = {static_cast<std::uint16_t>(now.day), static_cast<std::uint16_t>(now.year),
                static_cast<std::uint16_t>(now.month - 1)};
    obs.time.hour = static_cast<std::int16_t>(now.hour);
    obs.time.minute = static_cast<std::uint16_t>(now.minute);
    return obs;
}

}  // namespace macularium
