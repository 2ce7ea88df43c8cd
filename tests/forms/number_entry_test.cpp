/*
 * Fixes the rules by which typed texts become numbers. parseDecimal and parseInteger judge a whole
 * text, while the field readers first cut it to 19 characters, so what stands beyond can neither
 * count nor spoil the entry. Six-byte fields add a range limit of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "forms/number_entry.hpp"

namespace macularium {
namespace {

// Error positions count from 1, which leaves 0 free to mean success. They point at the first
// character that doesn't fit, or one past the end when something is missing: "1e" gives 3. An
// overflow is reported where the number starts, so " 1e400" gives 2.
TEST(NumberEntry, DecimalTexts) {
    struct Case {
        std::string text;
        double value;          // when it converts
        std::size_t errorPos;  // 0 when it converts
    };
    const Case cases[] = {
        {"12,5", 12.5, 0},
        {"12.5", 12.5, 0},
        {"  -3", -3.0, 0},
        {"+7", 7.0, 0},
        {"1e3", 1000.0, 0},
        {"1.5E-2", 0.015, 0},
        {"5.", 5.0, 0},
        {".5", 0.5, 0},
        {"-0", -0.0, 0},
        {"1e-400", 0.0, 0},  // too small to tell from 0
        {std::string("12\0garbage", 10), 12.0, 0},
        {"12.5 ", 0, 5},
        {"", 0, 1},
        {"   ", 0, 4},
        {"-", 0, 2},
        {"1e", 0, 3},
        {"1e+", 0, 4},
        {"abc", 0, 1},
        {"1,2.3", 0, 4},  // the comma is a point too
        {"inf", 0, 1},
        {"nan", 0, 1},
        {"1e400", 0, 1},
        {" 1e400", 0, 2},
        {"čtyři", 0, 1},
        {"4č", 0, 2},
        {"1 2", 0, 2},
        {"0x10", 0, 2},
    };
    for (const auto& c : cases) {
        const DecimalEntry entry = parseDecimal(c.text);
        if (c.errorPos == 0) {
            ASSERT_TRUE(entry.value.has_value()) << c.text;
            EXPECT_EQ(*entry.value, c.value) << c.text;
            // -0.0 equals 0.0, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(*entry.value), std::signbit(c.value)) << c.text;
        } else {
            EXPECT_FALSE(entry.value.has_value()) << c.text;
            EXPECT_EQ(entry.errorPosition, c.errorPos) << c.text;
        }
    }
}

// Characters are counted, not bytes: each "Ř" takes two bytes in UTF-8. With 17 blanks before it,
// "12" just fits; with 18 its "2" is cut off and the result is 1.
TEST(NumberEntry, FieldsAreReadWithNineteenCharacters) {
    EXPECT_EQ(readDecimalField("1234567890123456789"), 1234567890123456789.0);
    EXPECT_EQ(readDecimalField("12345678901234567891"), 1234567890123456789.0);
    EXPECT_EQ(readDecimalField("0.00000000000000000 x"), 0.0);  // the blank is the 20th
    EXPECT_EQ(readIntegerField("                  12"), 1);     // "1" is the 19th
    EXPECT_EQ(readIntegerField("                 12"), 12);
    EXPECT_EQ(firstCharacters("ŘŘŘ", 2), "ŘŘ");
    EXPECT_EQ(firstCharacters("ab", 5), "ab");
}

// The largest magnitude lies between 1e38 and 2e38. Too large is refused, but too small becomes 0.
TEST(NumberEntry, SixByteFieldsRefuseWhatTheFormatCannotHold) {
    EXPECT_EQ(readReal48Field("12,5")->toDouble(), 12.5);
    EXPECT_FALSE(readReal48Field("1e39").has_value());
    EXPECT_FALSE(readReal48Field("-2e38").has_value());
    EXPECT_TRUE(readReal48Field("1e38").has_value());
    EXPECT_EQ(readReal48Field("1e-60")->toDouble(), 0.0);
}

// The result is a 16-bit word that accepts both signed and unsigned spellings, from -32768 to
// 65535. Negatives wrap: -$10 is -16, and 65536 - 16 is 0xFFF0. So "-1", "65535" and "$FFFF" give
// the same word.
TEST(NumberEntry, IntegerTexts) {
    struct Case {
        std::string text;
        std::optional<std::uint16_t> word;
    };
    const Case cases[] = {
        {"0", 0},
        {"  42", 42},
        {"+42", 42},
        {"-1", 0xFFFF},
        {"65535", 0xFFFF},
        {"$FFFF", 0xFFFF},
        {"$ff", 0xFF},
        {"-32768", 0x8000},
        {"300", 300},
        {"-$10", 0xFFF0},
        {std::string("7\0x", 3), 7},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"65536", std::nullopt},
        {"$10000", std::nullopt},
        {"-32769", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12 ", std::nullopt},
        {"1.0", std::nullopt},
        {"1,0", std::nullopt},
        {"$FG", std::nullopt},
        {"1e2", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.word) << c.text;
    }
}

}  // namespace
}  // namespace macularium
