#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/number_entry.hpp"
#include "core/observation.hpp"

namespace macularium {

// L0, B0 and P copied from a yearbook for 0 h UT of the date and of the following day replace the
// computed ones; the orientation at the observing instant is interpolated linearly from them and
// every group is reduced again. L0 is interpolated the short way round where the two days straddle
// 0/360 degrees. The Julian date and the rotation number stay as they are.
void interpolateYearbook(Observation& obs, const SolarOrientation& dayStart,
                         const SolarOrientation& nextDay);

// How the yearbook dialog shows a value in degrees: ten decimals, cut to ten characters.
std::string yearbookText(double degrees);

// The yearbook dialog's fields in their order on the form: L, B, P of the date (ids 300, 301,
// 302), then of the following day (305, 306, 307), in degrees.
struct YearbookValues {
    SolarOrientation dayStart;  // radians
    SolarOrientation nextDay;
};
inline constexpr std::array<int, 6> yearbookFieldIds = {300, 301, 302, 305, 306, 307};

// Reads the six texts in the order L, B, P of each day; B may not exceed 7.3 degrees either way.
std::variant<YearbookValues, InvalidField> readYearbookFields(
    const std::array<std::string_view, 6>& texts);

}  // namespace macularium
