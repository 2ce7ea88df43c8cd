/*
 * Turns doubles into fixed-point text, rounding in scaled steps before printing.
 */
#include "core/decimal_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace macularium {

std::string oneDecimal(double value) {
    return roundedDecimals(value, 1);
}

std::string roundedDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double steps = std::nearbyint(scale * value);
    std::array<char, 400> buffer{};
    // At one decimal, -0.04 rounds to -0.0 steps; the test swaps in 0.0 so that no minus sign is
    // printed.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                      (steps == 0.0 ? 0.0 : steps) / scale, std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

}  // namespace macularium
