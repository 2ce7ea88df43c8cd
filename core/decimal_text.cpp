#include "core/decimal_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace macularium {

std::string oneDecimal(double value) {
    const double tenths = std::nearbyint(10.0 * value);
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                      (tenths == 0.0 ? 0.0 : tenths) / 10.0, std::chars_format::fixed, 1);
    return {buffer.data(), result.ptr};
}

}  // namespace macularium
