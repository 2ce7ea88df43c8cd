/*
 * Formats yearbook angles for display and turns six typed texts into radians, stopping at the
 * first field that cannot be read or whose B is out of range.
 */
#include "forms/yearbook_entry.hpp"

#include "astro/angles.hpp"

#include <charconv>
#include <cmath>
#include <numbers>

namespace macularium {

namespace {

constexpr double maxYearbookB0 = 7.3;  // degrees

}  // namespace

std::string yearbookText(double degrees) {
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), degrees,
                                      std::chars_format::fixed, 10);
    std::string text(buffer.data(), result.ptr);
    // A finite value has at least 12 characters here, so digits are dropped without rounding: 7.25
    // gives 7.25000000, 123.5 gives 123.500000.
    if (text.size() > 10) {
        text.resize(10);
    }
    return text;
}

std::variant<YearbookValues, InvalidField> readYearbookFields(
    const std::array<std::string_view, 6>& texts) {
    std::array<double, 6> radians{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto degrees = readDecimalField(texts[i]);
        const bool isB = i % 3 == 1;
        if (!degrees || (isB && std::fabs(*degrees) > maxYearbookB0)) {
            return InvalidField{yearbookFieldIds[i]};
        }
        radians[i] = radiansFromDegrees(*degrees);
    }
    // The texts come as L, B, P, but each orientation is filled in the order B, P, L.
    return YearbookValues{{radians[1], radians[2], radians[0]},
                          {radians[4], radians[5], radians[3]}};
}

}  // namespace macularium
