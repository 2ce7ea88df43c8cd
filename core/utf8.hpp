#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace macularium {

// Nothing when the text is not valid UTF-8 (malformed, overlong or a surrogate).
std::optional<std::u32string> decodeUtf8(std::string_view utf8);

void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view text);

}  // namespace macularium
