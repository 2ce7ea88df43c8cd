/*
 * Checks the conversion between double and a six-byte floating-point number, in both directions.
 * Known byte patterns fix the format, edge values fix rounding and range, and two bulk tests
 * compare many values with a round trip and with the rounding of the standard library. The random
 * sources have fixed seeds, so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/real48.hpp"

namespace macularium {
namespace {

using Bytes = Real48::Bytes;

struct EncodingCase {
    double value;
    Bytes bytes;
};

// Byte 0 is the exponent plus 129, and 0 is reserved for zero. The other bytes hold 39 mantissa
// bits, lowest byte first, with the leading 1 left out and the sign in the top bit of the last.
// For 12.5 that is 3 + 129 = 0x84, and the fraction 0.5625 gives 0x48.
TEST(Real48, EncodesAndDecodesKnownValues) {
    const EncodingCase cases[] = {
        {0.0, {0, 0, 0, 0, 0, 0}},
        {1.0, {0x81, 0, 0, 0, 0, 0}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {12.5, {0x84, 0, 0, 0, 0, 0x48}},  // 1.5625 * 2^3
        {0.5, {0x80, 0, 0, 0, 0, 0}},
        {std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0}},  // the smallest value
        {Real48::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {-Real48::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {1.0 + std::ldexp(1.0, -39), {0x81, 0x01, 0, 0, 0, 0}},  // lowest mantissa bit
    };
    for (const auto& c : cases) {
        const auto encoded = Real48::fromDouble(c.value);
        ASSERT_TRUE(encoded.has_value()) << c.value;
        EXPECT_EQ(encoded->bytes(), c.bytes) << c.value;
        EXPECT_EQ(Real48::fromBytes(c.bytes).toDouble(), c.value) << c.value;
    }
    // The largest exponent is 126, where neighbouring values lie 2^87 apart, so the maximum is one
    // such step below 2^127.
    EXPECT_EQ(Real48::max(), std::ldexp(1.0, 127) - std::ldexp(1.0, 87));
}

TEST(Real48, ZeroExponentIsZeroWhateverTheMantissa) {
    EXPECT_EQ(Real48::fromBytes({0, 0xFF, 0x12, 0x34, 0x56, 0xFF}).toDouble(), 0.0);
    // Bytes are compared because -0.0 equals 0.0 as a double; the sign has to be gone from the
    // encoding.
    EXPECT_EQ(Real48::fromDouble(-0.0)->bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(Real48, RoundsToNearestWithHalvesToEven) {
    // The distance between neighbouring values from 1 up to 2.
    const double ulp = std::ldexp(1.0, -39);
    EXPECT_EQ(Real48::fromDouble(1.0 + 0.4 * ulp)->toDouble(), 1.0);
    EXPECT_EQ(Real48::fromDouble(1.0 + 0.6 * ulp)->toDouble(), 1.0 + ulp);
    EXPECT_EQ(Real48::fromDouble(1.0 + 0.5 * ulp)->toDouble(), 1.0);            // to even
    EXPECT_EQ(Real48::fromDouble(1.0 + 1.5 * ulp)->toDouble(), 1.0 + 2 * ulp);  // to even
    // Rounding up overflows the mantissa, so the exponent must rise by one.
    EXPECT_EQ(Real48::fromDouble(2.0 - 0.25 * ulp)->toDouble(), 2.0);           // carry
    EXPECT_NEAR(Real48::fromDouble(0.1)->toDouble(), 0.1, 0.1 * std::ldexp(1.0, -40));
}

TEST(Real48, RefusesWhatItCannotHold) {
    // The first value exceeds the maximum by more than half a step, about 4.5e-13 of it, and so
    // cannot be rounded back down.
    const double tooLarge[] = {Real48::max() * (1 + 1e-12), 1e39, -1e300,
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (const double value : tooLarge) {
        EXPECT_FALSE(Real48::fromDouble(value).has_value()) << value;
    }
    EXPECT_EQ(Real48::fromDouble(1e-300)->toDouble(), 0.0);
    // Slightly more than half of the smallest value rounds up to it, whereas 1e-300 becomes zero
    // without being refused.
    EXPECT_EQ(Real48::fromDouble(std::ldexp(1.0, -129) * 1.01)->toDouble(), std::ldexp(1.0, -128));
}

TEST(Real48, EveryValueSurvivesARoundTrip) {
    // Decoding is exact, so encoding the decoded value gives the bytes back.
    for (unsigned seed = 1; seed < 5000; ++seed) {
        Bytes bytes{};
        // Unsigned arithmetic wraps, which the generator relies on. The bytes come from bits 16 to
        // 23, as the low bits of such a generator repeat after few steps.
        unsigned x = seed * 2654435761U;
        for (auto& b : bytes) {
            x = x * 1103515245U + 12345U;
            b = static_cast<std::uint8_t>(x >> 16);
        }
        // Every pattern with exponent 0 decodes to zero, which encodes as six zero bytes, so its
        // mantissa cannot come back.
        if (bytes[0] == 0) {
            continue;
        }
        const Real48 original = Real48::fromBytes(bytes);
        EXPECT_EQ(Real48::fromDouble(original.toDouble()), original);
    }
}

// The value of the nearest 40-bit significand as the library rounds it, halves to even.
double libraryRounded(double value) {
    // frexp gives a fraction from 0.5 up to 1; times 2^40 its integer part holds exactly the 40
    // bits to keep. nearbyint then rounds in the current mode, by default halves to even.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    return std::ldexp(std::nearbyint(std::ldexp(fraction, 40)), exponent - 40);
}

TEST(Real48, RoundsEveryDoubleAsTheLibraryDoes) {
    std::mt19937_64 random(48);
    // Keeps the values well inside the six-byte range, so that neither overflow nor the smallest
    // value plays a part.
    std::uniform_int_distribution<int> exponent(-120, 120);
    std::vector<double> values;
    for (int i = 0; i < 200'000; ++i) {
        // Any 53 bits, and the halves between two six-byte values and their neighbours.
        const double any = std::ldexp(std::bit_cast<double>((random() >> 12) | 0x3FF0000000000000U),
                                      exponent(random));
        // Bit 40 and the odd last bit make a 41-bit number, exactly halfway between two 40-bit
        // ones. Its neighbours on either side must round in different directions.
        const double half =
            std::ldexp(static_cast<double>((random() >> 24) | (std::uint64_t{1} << 40) | 1U),
                       exponent(random) - 41);
        values.insert(values.end(), {any, -any, half, std::nextafter(half, 0.0),
                                     std::nextafter(half, 1e300), -half});
    }
    for (const double value : values) {
        // Stops at the first mismatch among 1.2 million values and prints it in hexadecimal, which
        // shows its bits without rounding.
        ASSERT_EQ(Real48::fromDouble(value)->toDouble(), libraryRounded(value))
            << std::hexfloat << value;
    }
}

}  // namespace
}  // namespace macularium
