#include "core/observer_table.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "core/cp1250.hpp"
#include "core/observation.hpp"
#include "core/utf8.hpp"

namespace macularium {

namespace {

constexpr char32_t quote = '"';
constexpr std::uint8_t endOfFile = 0x1A;  // Ctrl-Z ends a DOS text file
constexpr char32_t byteOrderMark = 0xFEFF;
constexpr std::size_t maxLineLength = 255;

// The characters strictly between two 1-based positions, clipped to the line.
std::u32string_view between(std::u32string_view line, std::size_t open, std::size_t close) {
    const std::size_t from = std::min(open, line.size());
    const std::size_t to = std::min(close > 0 ? close - 1 : 0, line.size());
    return from < to ? line.substr(from, to - from) : std::u32string_view{};
}

struct DecodedText {
    std::u32string text;
    TextEncoding encoding;
};

DecodedText decode(std::span<const std::uint8_t> bytes) {
    const bool ascii = std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte < 0x80; });
    if (!ascii) {
        auto utf8 = decodeUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (utf8) {
            if (utf8->starts_with(byteOrderMark)) {
                utf8->erase(0, 1);
            }
            return {std::move(*utf8), TextEncoding::Utf8};
        }
    }
    DecodedText decoded{{}, TextEncoding::Cp1250};
    decoded.text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        decoded.text.push_back(cp1250ToUnicode(byte));
    }
    return decoded;
}

}  // namespace

ObserverTable::ObserverTable() : entries_{defaultObserver().toUtf8()} {}

ObserverTable ObserverTable::parse(std::span<const std::uint8_t> bytes) {
    ObserverTable table;
    const auto eof = std::find(bytes.begin(), bytes.end(), endOfFile);
    DecodedText decoded = decode(bytes.first(static_cast<std::size_t>(eof - bytes.begin())));
    table.encoding_ = decoded.encoding;
    const std::u32string_view text = decoded.text;

    std::array<std::size_t, 4> quotes{};  // 1-based positions, 0 = none yet
    std::size_t pos = 0;
    while (pos < text.size() && table.observerCount() < maxFromFile) {
        const std::size_t next = std::min(text.find(U'\n', pos), text.size());
        std::u32string_view line = text.substr(pos, next - pos);
        pos = next + 1;
        if (line.ends_with(U'\r')) {
            line.remove_suffix(1);
        }
        line = line.substr(0, std::min(line.size(), maxLineLength));

        std::size_t found = 0;
        for (std::size_t i = 0; i < line.size() && found < quotes.size(); ++i) {
            if (line[i] == quote) {
                quotes[found++] = i + 1;
            }
        }

        std::u32string name(between(line, quotes[0], quotes[1]));
        name += U'/';
        name += between(line, quotes[2], quotes[3]);
        name.resize(std::min(name.size(), maxLength));
        table.entries_.push_back(encodeUtf8(name));
    }
    return table;
}

std::vector<std::string> ObserverTable::entriesOutsideCp1250() const {
    std::vector<std::string> outside;
    std::ranges::copy_if(entries_, std::back_inserter(outside),
                         [](const std::string& name) { return !encodeCp1250(name); });
    return outside;
}

}  // namespace macularium
