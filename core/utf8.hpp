#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace macularium {

// Reads one UTF-8 sequence at pos and moves pos past the bytes it read; nothing for a malformed,
// overlong or surrogate sequence or one beyond Unicode.
std::optional<char32_t> nextUtf8CodePoint(std::string_view text, std::size_t& pos);

// Nothing when the text is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view utf8);

void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view text);

}  // namespace macularium
