#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace macularium {

// The six-byte software real of the data file: byte 0 is the exponent biased by 129 (0 means the
// value 0), bytes 1..5 hold a 39-bit mantissa with a hidden leading 1, least significant byte
// first, and the top bit of byte 5 is the sign. Every such value is exactly a double.
class Real48 {
 public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real48() = default;

    // Rounds to the nearest six-byte real; nothing when the value is not finite or too large.
    static std::optional<Real48> fromDouble(double value);
    static constexpr Real48 fromBytes(const Bytes& bytes) { return Real48(bytes); }

    // Largest magnitude the format holds: (2 - 2^-39) * 2^126.
    static double max();

    double toDouble() const;
    constexpr const Bytes& bytes() const { return bytes_; }

    friend constexpr bool operator==(const Real48&, const Real48&) = default;

 private:
    constexpr explicit Real48(const Bytes& bytes) : bytes_(bytes) {}

    Bytes bytes_{};
};

}  // namespace macularium
