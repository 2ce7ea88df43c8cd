#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace macularium {

// An observer's name as the data file and obsrvs.dat hold it: at most 19 Windows-1250 bytes.
class ObserverName {
 public:
    static constexpr std::size_t maxLength = 19;

    ObserverName() = default;

    // Nothing when the text is longer than 19 characters or holds one outside Windows-1250.
    static std::optional<ObserverName> fromUtf8(std::string_view utf8);
    // Nothing when more than 19 bytes are given.
    static std::optional<ObserverName> fromCp1250(std::span<const std::uint8_t> bytes);
    // The first 19 bytes of the text.
    static ObserverName truncatedFromCp1250(std::span<const std::uint8_t> bytes);

    std::span<const std::uint8_t> cp1250() const { return {bytes_.data(), length_}; }
    std::string toUtf8() const;
    // The name for text output: each control character (a name can hold a terminal's escapes) as
    // the \xHH of its UTF-8 bytes, so that it is shown, not sent.
    std::string shownUtf8() const;
    std::size_t length() const { return length_; }

    friend bool operator==(const ObserverName& a, const ObserverName& b) {
        return std::ranges::equal(a.cp1250(), b.cp1250());
    }

 private:
    std::array<std::uint8_t, maxLength> bytes_{};
    std::uint8_t length_ = 0;
};

}  // namespace macularium
