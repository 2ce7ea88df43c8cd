#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace macularium {

// Windows-1250, the code page of the data files and of obsrvs.dat. The five bytes the code page
// leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 controls of the same number, so
// that every byte string survives a decode and an encode unchanged.

char32_t cp1250ToUnicode(std::uint8_t byte);
std::optional<std::uint8_t> unicodeToCp1250(char32_t codePoint);

std::string decodeCp1250(std::span<const std::uint8_t> bytes);  // to UTF-8

// From UTF-8; nothing when the text is not valid UTF-8 or holds a character outside the code page.
std::optional<std::vector<std::uint8_t>> encodeCp1250(std::string_view utf8);

}  // namespace macularium
