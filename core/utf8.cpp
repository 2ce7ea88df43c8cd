/*
 * Converts between UTF-8 bytes and code points in both directions. decodeUtf8 calls
 * nextUtf8CodePoint until the text is used up and stops at the first bad sequence, so it gives the
 * whole text or nothing. encodeUtf8 joins what appendUtf8 writes, which picks the length from the
 * size of the code point alone.
 */
#include "core/utf8.hpp"

#include <cstdint>

namespace macularium {

std::optional<char32_t> nextUtf8CodePoint(std::string_view text, std::size_t& pos) {
    // pos must lie inside the text. It moves before the byte is judged, so a caller that goes on
    // after a failure still advances.
    const auto lead = static_cast<std::uint8_t>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    std::size_t continuation = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length; a smaller result is overlong. C0 AF gives
    // 0x2F, below 0x80, and is refused.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        cp = lead & 0x1FU;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        cp = lead & 0x0FU;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        cp = lead & 0x07U;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < continuation; ++i) {
        if (pos >= text.size()) {
            return std::nullopt;
        }
        const auto byte = static_cast<std::uint8_t>(text[pos++]);
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (byte & 0x3FU);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    return cp;
}

std::optional<std::u32string> decodeUtf8(std::string_view utf8) {
    std::u32string text;
    // A code point takes at least one byte, so this is room enough.
    text.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = nextUtf8CodePoint(utf8, pos);
        if (!cp) {
            return std::nullopt;
        }
        text.push_back(*cp);
    }
    return text;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+010D: 0x10D >> 6 is 4, giving C4, and the low six bits give 8D.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) {
        appendUtf8(out, cp);
    }
    return out;
}

}  // namespace macularium
