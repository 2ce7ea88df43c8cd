/*
 * Turns typed text into numbers under strict rules. The functions for dialog fields cut the text
 * to fieldLength characters and pass it to parseDecimal or parseInteger, which cut it at the first
 * NUL and move a position through it that must reach the end. parseDecimal checks the form itself
 * and leaves only the conversion to from_chars. Failure is an empty optional; parseDecimal adds
 * the position of the error.
 */
#include "forms/number_entry.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace macularium {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<unsigned> hexDigit(char c) {
    if (isDigit(c)) {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// 1-based character position of a byte offset in UTF-8 text.
std::size_t characterPosition(std::string_view text, std::size_t byteOffset) {
    std::size_t position = 1;
    for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        // Continuation bytes are not counted: offset 2, just behind the two bytes of "č", is
        // position 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
            ++position;
        }
    }
    return position;
}

// Without a NUL, find gives npos and substr keeps the whole text.
std::string_view untilNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

std::size_t skipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    return pos;
}

}  // namespace

// Cuts where character n + 1 begins, so a character of several bytes is not split.
std::string_view firstCharacters(std::string_view utf8, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0U) != 0x80U) {
            if (count == n) {
                return utf8.substr(0, i);
            }
            ++count;
        }
    }
    return utf8;
}

DecimalEntry parseDecimal(std::string_view original) {
    std::string text(untilNul(original));
    // One byte replaces one byte, so error positions also hold for the text as typed.
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    const auto fail = [&](std::size_t byteOffset) {
        return DecimalEntry{std::nullopt, characterPosition(text, byteOffset)};
    };

    std::size_t pos = skipBlanks(text, 0);
    const std::size_t numberStart = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    // Counts digits on both sides of the point: "5." and ".5" pass, "." does not.
    std::size_t digits = 0;
    bool nonZeroSeen = false;
    // "120" gives 3 and "0.05" gives -1. It is needed only when from_chars reports a value out of
    // range.
    long long decimalMagnitude = 0;  // where the first significant digit lies, as a power of ten
    while (pos < text.size() && isDigit(text[pos])) {
        if (text[pos] != '0' || nonZeroSeen) {
            nonZeroSeen = true;
            ++decimalMagnitude;
        }
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            if (!nonZeroSeen) {
                if (text[pos] == '0') {
                    --decimalMagnitude;
                } else {
                    nonZeroSeen = true;
                }
            }
            ++pos;
            ++digits;
        }
    }
    if (digits == 0) {
        return fail(pos);
    }
    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
        }
        // "1e" fails here with position 3, one past its end.
        if (pos >= text.size() || !isDigit(text[pos])) {
            return fail(pos);
        }
        while (pos < text.size() && isDigit(text[pos])) {
            // The cap keeps a long run of digits from overflowing, and it is already far beyond
            // the exponents of a double.
            exponent = std::min(exponent * 10 + (text[pos] - '0'), 1'000'000LL);
            ++pos;
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    // Blanks after the number are refused as well: "5 " fails at position 2.
    if (pos != text.size()) {
        return fail(pos);
    }

    // from_chars accepts a leading '-' but not a '+', so only the plus is skipped.
    const char* first = text.data() + numberStart + (text[numberStart] == '+' ? 1 : 0);
    double value = 0.0;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    // The same error code stands for too large and too small, so the size decides. "1e-400" gives
    // 1 - 400 = -399 and becomes zero with its sign kept; "1e400" gives 401 and is an error.
    if (result.ec == std::errc::result_out_of_range) {
        if (!nonZeroSeen || decimalMagnitude + exponent <= 0) {
            return DecimalEntry{text[numberStart] == '-' ? -0.0 : 0.0, 0};  // underflow
        }
        return fail(numberStart);
    }
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return fail(numberStart);
    }
    return DecimalEntry{value, 0};
}

std::optional<double> readDecimalField(std::string_view text) {
    return parseDecimal(firstCharacters(text, fieldLength)).value;
}

std::optional<Real48> readReal48Field(std::string_view text) {
    const auto value = readDecimalField(text);
    return value ? Real48::fromDouble(*value) : std::nullopt;
}

std::optional<std::uint16_t> parseInteger(std::string_view original) {
    const std::string_view text = untilNul(original);
    std::size_t pos = skipBlanks(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // The '$' follows the sign, so "-$10" is -16.
    const bool hex = pos < text.size() && text[pos] == '$';
    if (hex) {
        ++pos;
    }
    // Refuses an empty text and also a sign or '$' with no digit after it.
    if (pos >= text.size()) {
        return std::nullopt;
    }
    constexpr long long limit = 65535;
    long long magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const auto digit =
            hex ? hexDigit(text[pos])
                : (isDigit(text[pos])
                       ? std::optional<unsigned>(static_cast<unsigned>(text[pos] - '0'))
                       : std::nullopt);
        if (!digit) {
            return std::nullopt;
        }
        magnitude = magnitude * (hex ? 16 : 10) + *digit;
        // Stopping here keeps the magnitude from overflowing on long input. 65536 still passes and
        // is refused by the range test below, as is -40000.
        if (magnitude > limit + 1) {
            return std::nullopt;
        }
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > limit) {
        return std::nullopt;
    }
    // Masking gives the 16-bit word: -1 becomes 65535 and -32768 becomes 32768.
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

std::optional<std::uint16_t> readIntegerField(std::string_view text) {
    return parseInteger(firstCharacters(text, fieldLength));
}

}  // namespace macularium
