/*
 * Converts between Windows-1250 bytes and Unicode, for single characters and for whole strings
 * held as UTF-8. Values below 0x80 are the same on both sides and bypass the tables. Decoding
 * indexes the upper half by byte; encoding searches a copy sorted by code point, derived from the
 * same table at compile time, so the two directions stay in step.
 */
#include "core/cp1250.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/utf8.hpp"

namespace macularium {

namespace {

// Code points of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The upper half sorted by code point, for the way back.
constexpr auto reverseTable = [] {
    std::array<std::pair<char16_t, std::uint8_t>, 128> table{};
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        table[i] = {upperHalf[i], static_cast<std::uint8_t>(0x80 + i)};
    }
    // Pairs compare by code point first, the order the binary search in unicodeToCp1250 relies on.
    std::sort(table.begin(), table.end());
    return table;
}();

}  // namespace

char32_t cp1250ToUnicode(std::uint8_t byte) {
    // Byte 0x8A, for example, has index 10 and gives 0x0160.
    return byte < 0x80 ? char32_t{byte} : char32_t{upperHalf[byte - 0x80U]};
}

std::optional<std::uint8_t> unicodeToCp1250(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<std::uint8_t>(codePoint);
    }
    // The cast below keeps only 16 bits: without this test 0x120AC would turn into 0x20AC and come
    // back as byte 0x80.
    if (codePoint > 0xFFFF) {
        return std::nullopt;
    }
    const auto key = static_cast<char16_t>(codePoint);
    const auto* it =
        std::lower_bound(reverseTable.begin(), reverseTable.end(), key,
                         [](const auto& entry, char16_t k) { return entry.first < k; });
    // The search stops at the first entry not below the key, so an absent character lands on a
    // larger one or the end: 0x0100 lands on 0x0102 and is refused.
    if (it == reverseTable.end() || it->first != key) {
        return std::nullopt;
    }
    return it->second;
}

std::string decodeCp1250(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Only a lower bound: characters from the upper half take two or three bytes in UTF-8.
    out.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        appendUtf8(out, cp1250ToUnicode(byte));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> encodeCp1250(std::string_view utf8) {
    const auto text = decodeUtf8(utf8);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(text->size());
    for (const char32_t cp : *text) {
        const auto byte = unicodeToCp1250(cp);
        if (!byte) {
            // The bytes gathered so far are dropped, so a caller never receives a shortened text.
            return std::nullopt;
        }
        out.push_back(*byte);
    }
    return out;
}

}  // namespace macularium
