#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/real48.hpp"

namespace macularium {

// Dialog fields are read with at most this many characters.
inline constexpr std::size_t fieldLength = 19;

// The first n characters (code points) of a UTF-8 text.
std::string_view firstCharacters(std::string_view utf8, std::size_t n);

// A field that stops a dialog's OK: the dialog keeps it open and moves the focus there.
struct InvalidField {
    InvalidField() = default;
    explicit InvalidField(int field, std::string why = {}) : id(field), message(std::move(why)) {}

    int id = 0;
    std::string message;  // shown to the user where the field alone would not explain it

    friend bool operator==(const InvalidField&, const InvalidField&) = default;
};

struct DecimalEntry {
    std::optional<double> value;
    std::size_t errorPosition = 0;  // 1-based character position; 0 when the text converted
};

// Decimal entry: the text up to its first NUL, every "," read as "."; leading blanks, an optional
// sign, digits with an optional decimal point, an optional exponent ("E" or "e", optional sign,
// digits), and nothing after. An empty text, a value beyond the double range, "inf" or "nan" are
// errors. On an error the position is that of the first character that does not fit (one past the
// end when the text stops too early; the start of the number when its value is out of range).
DecimalEntry parseDecimal(std::string_view text);

// The decimal rule on a dialog field (at most 19 characters).
std::optional<double> readDecimalField(std::string_view text);
// The same, for the fields kept as six-byte reals: a value the format cannot hold is an error.
std::optional<Real48> readReal48Field(std::string_view text);

// Integer entry, on the text up to its first NUL: leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits, and nothing after. Values from -32768 to 65535 are kept as
// their 16-bit word (65535, $FFFF and -1 are the same word); anything else, or an empty text, is an
// error.
std::optional<std::uint16_t> parseInteger(std::string_view text);
std::optional<std::uint16_t> readIntegerField(std::string_view text);  // at most 19 characters

}  // namespace macularium
