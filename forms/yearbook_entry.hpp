#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "core/observation.hpp"
#include "forms/number_entry.hpp"

namespace macularium {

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
