#pragma once

#include <cstdint>

namespace macularium {

// The counters of the reports are 16-bit words and wrap as such.
inline std::int16_t add16(std::int16_t a, std::int16_t b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint16_t>(b));
}

inline std::int16_t relativeNumber(std::int16_t groups, std::int16_t spots) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(10 * groups) +
                                     static_cast<std::uint16_t>(spots));
}

}  // namespace macularium
