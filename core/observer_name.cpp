/*
 * Converts observer names between UTF-8 and the fixed Windows-1250 buffer. The factories all end
 * in truncatedFromCp1250, which fills the buffer, and the stricter ones refuse bad input before
 * they reach it.
 */
#include "core/observer_name.hpp"

#include <algorithm>

#include "core/cp1250.hpp"
#include "core/utf8.hpp"

namespace macularium {

std::optional<ObserverName> ObserverName::fromUtf8(std::string_view utf8) {
    const auto bytes = encodeCp1250(utf8);
    if (!bytes) {
        return std::nullopt;
    }
    return fromCp1250(*bytes);
}

std::optional<ObserverName> ObserverName::fromCp1250(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > maxLength) {
        return std::nullopt;
    }
    // The length has been checked, so nothing is cut off here.
    return truncatedFromCp1250(bytes);
}

ObserverName ObserverName::truncatedFromCp1250(std::span<const std::uint8_t> bytes) {
    ObserverName name;
    const std::size_t length = std::min(bytes.size(), maxLength);
    std::copy_n(bytes.begin(), length, name.bytes_.begin());
    name.length_ = static_cast<std::uint8_t>(length);
    return name;
}

std::string ObserverName::toUtf8() const {
    return decodeCp1250(cp1250());
}

std::string ObserverName::shownUtf8() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::string utf8 = toUtf8();
    std::string shown;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        // pos moves past the character while start keeps its first byte; what cannot be decoded
        // counts as 0 and is escaped.
        const char32_t code = nextUtf8CodePoint(utf8, pos).value_or(0);
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            for (std::size_t i = start; i < pos; ++i) {
                const auto byte = static_cast<std::uint8_t>(utf8[i]);
                // Byte 0x1B splits into 1 and 11, which gives \x1B; a two-byte character gives two
                // such groups.
                shown += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
            }
        } else {
            shown.append(utf8, start, pos - start);
        }
    }
    return shown;
}

}  // namespace macularium
