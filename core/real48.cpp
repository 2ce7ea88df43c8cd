#include "core/real48.hpp"

#include <bit>
#include <cmath>

namespace macularium {

namespace {

constexpr int exponentBias = 129;
constexpr int mantissaBits = 39;
constexpr std::uint64_t hiddenBit = std::uint64_t{1} << mantissaBits;

}  // namespace

double Real48::max() {
    return std::ldexp(static_cast<double>(2 * hiddenBit - 1), 255 - exponentBias - mantissaBits);
}

double Real48::toDouble() const {
    if (bytes_[0] == 0) {
        return 0.0;
    }
    std::uint64_t mantissa = bytes_[5] & 0x7FU;
    for (int i = 4; i >= 1; --i) {
        mantissa = (mantissa << 8) | bytes_[static_cast<std::size_t>(i)];
    }
    const double magnitude = std::ldexp(static_cast<double>(mantissa | hiddenBit),
                                        bytes_[0] - exponentBias - mantissaBits);
    return (bytes_[5] & 0x80U) != 0 ? -magnitude : magnitude;
}

std::optional<Real48> Real48::fromDouble(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if (value == 0.0) {
        return Real48{};
    }
    // 40 significant bits including the hidden one, rounded to nearest with halves to even.
    int binaryExponent = 0;
    std::uint64_t mantissa = 0;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FFU);
    if (biased != 0) {
        // A normal double: its 53 bits rounded by integer arithmetic, far cheaper than the
        // library's frexp, ldexp and nearbyint and the same in every bit.
        constexpr int dropped = 53 - (mantissaBits + 1);
        constexpr std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        const std::uint64_t significand =
            (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        mantissa = significand >> dropped;
        const std::uint64_t rest = significand & ((std::uint64_t{1} << dropped) - 1);
        if (rest > half || (rest == half && (mantissa & 1U) != 0)) {
            ++mantissa;
        }
        binaryExponent = biased - 1022;  // as frexp gives it, for a fraction in [0.5, 1)
    } else {
        const double fraction = std::frexp(std::fabs(value), &binaryExponent);
        mantissa =
            static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, mantissaBits + 1)));
    }
    if (mantissa == 2 * hiddenBit) {
        mantissa = hiddenBit;
        ++binaryExponent;
    }
    int exponent = binaryExponent + exponentBias - 1;
    if (exponent > 255) {
        return std::nullopt;
    }
    if (exponent < 1) {
        // Below the smallest normal value 2^-128 the nearest value is either 0 or 2^-128.
        if (std::fabs(value) <= std::ldexp(1.0, -exponentBias)) {
            return Real48{};
        }
        exponent = 1;
        mantissa = hiddenBit;
    }
    Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(exponent);
    for (std::size_t i = 1; i <= 5; ++i) {
        bytes[i] = static_cast<std::uint8_t>(mantissa & 0xFFU);
        mantissa >>= 8;
    }
    bytes[5] = static_cast<std::uint8_t>(bytes[5] & 0x7FU);  // the hidden bit is not stored
    if (value < 0.0) {
        bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80U);
    }
    return Real48(bytes);
}

}  // namespace macularium
