/*
 * Builds indented JSON text in memory, with a stack of open levels that records whether each is
 * still empty. Every value, bracket or key first passes through beforeValue, which places the
 * comma and line break. Begin and end calls must pair up, and a key must be followed by its value.
 */
#include "cli/json_writer.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace macularium::cli {

void JsonWriter::newline() {
    out_.push_back('\n');
    out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::beforeValue() {
    // The key has already placed the comma and line break, so its value stays on the same line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!levels_.empty()) {
        if (!levels_.back().empty) {
            out_.push_back(',');
        }
        levels_.back().empty = false;
        newline();
    }
}

void JsonWriter::beginObject() {
    beforeValue();
    out_.push_back('{');
    levels_.push_back({});
}

void JsonWriter::beginArray() {
    beforeValue();
    out_.push_back('[');
    levels_.push_back({});
}

void JsonWriter::close(char bracket) {
    // Read before the level is popped; the line break comes after, so that the bracket is indented
    // like the line that opened it.
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) {
        newline();
    }
    out_.push_back(bracket);
    if (levels_.empty()) {
        out_.push_back('\n');
    }
}

void JsonWriter::endObject() {
    close('}');
}

void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    // The name is written as a string value, which gives it escaping and a comma. The flag is set
    // afterwards, since that call would clear it.
    value(name);
    out_.append(": ");
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    out_.push_back('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out_.append("\\\"");
                break;
            case '\\':
                out_.append("\\\\");
                break;
            case '\n':
                out_.append("\\n");
                break;
            case '\r':
                out_.append("\\r");
                break;
            case '\t':
                out_.append("\\t");
                break;
            default:
                if (byte < 0x20) {
                    static constexpr char hex[] = "0123456789abcdef";
                    out_.append("\\u00");
                    out_.push_back(hex[byte >> 4]);
                    out_.push_back(hex[byte & 0xF]);
                } else {
                    out_.push_back(c);
                }
        }
    }
    out_.push_back('"');
}

void JsonWriter::value(double number) {
    beforeValue();
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(number)) {
        out_.append("null");
        return;
    }
    // Seventeen significant digits let a double be read back exactly, at the price of 0.1 printing
    // as 0.10000000000000001. The longest such text has 24 characters.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                      std::chars_format::general, 17);
    out_.append(buffer.data(), result.ptr);
}

void JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_.append(std::to_string(number));
}

}  // namespace macularium::cli
