#include "core/observer_name.hpp"

#include <algorithm>

#include "core/cp1250.hpp"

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

}  // namespace macularium
