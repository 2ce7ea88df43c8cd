/*
 * Reads a text file of quoted observer entries into a list of UTF-8 names. Parsing first trims the
 * raw bytes at the end marker and the byte order mark, then takes one line at a time: decode, find
 * the quotes, join the two quoted parts with a slash. Each line read adds one entry, even when it
 * holds no quotes.
 */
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
constexpr std::array<std::uint8_t, 3> byteOrderMark{0xEF, 0xBB, 0xBF};
constexpr std::size_t maxLineLength = 255;

// The characters strictly between two 1-based positions, clipped to the line.
std::u32string_view between(std::u32string_view line, std::size_t open, std::size_t close) {
    // A 1-based position is also the 0-based index of the character after it: open 1 and close 4
    // give from 1 and to 3, two characters.
    const std::size_t from = std::min(open, line.size());
    const std::size_t to = std::min(close > 0 ? close - 1 : 0, line.size());
    return from < to ? line.substr(from, to - from) : std::u32string_view{};
}

// A line of the file: UTF-8 when it is valid UTF-8, Windows-1250 otherwise.
std::u32string decodeLine(std::span<const std::uint8_t> bytes) {
    // The choice is made for each line, so one file may mix both encodings.
    if (auto utf8 = decodeUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        return std::move(*utf8);
    }
    std::u32string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        text.push_back(cp1250ToUnicode(byte));
    }
    return text;
}

}  // namespace

// The default observer comes first, and parse adds the file's entries behind it.
ObserverTable::ObserverTable() : entries_{defaultObserver().toUtf8()} {}

ObserverTable ObserverTable::parse(std::span<const std::uint8_t> bytes) {
    ObserverTable table;
    std::span<const std::uint8_t> text =
        bytes.first(static_cast<std::size_t>(std::ranges::find(bytes, endOfFile) - bytes.begin()));
    if (std::ranges::equal(text.first(std::min(text.size(), byteOrderMark.size())),
                           byteOrderMark)) {
        text = text.subspan(byteOrderMark.size());
    }

    // Declared outside the loop, so a line with fewer than four quotes uses the positions left
    // from earlier lines, clipped to its own length.
    std::array<std::size_t, 4> quotes{};  // 1-based positions, 0 = none yet
    while (!text.empty()) {
        // Tested only while text remains, so a file that ends exactly at the limit is not marked
        // as cut short.
        if (table.observerCount() == maxFromFile) {
            table.cutShort_ = true;
            break;
        }
        const std::size_t end =
            static_cast<std::size_t>(std::ranges::find(text, std::uint8_t{'\n'}) - text.begin());
        std::span<const std::uint8_t> lineBytes = text.first(end);
        // The last line may lack a newline; end + 1 would then lie past the text.
        text = text.subspan(std::min(end + 1, text.size()));
        if (!lineBytes.empty() && lineBytes.back() == '\r') {
            lineBytes = lineBytes.first(lineBytes.size() - 1);
        }
        const std::u32string decoded = decodeLine(lineBytes);
        const std::u32string_view line =
            std::u32string_view(decoded).substr(0, std::min(decoded.size(), maxLineLength));

        std::size_t found = 0;
        for (std::size_t i = 0; i < line.size() && found < quotes.size(); ++i) {
            if (line[i] == quote) {
                quotes[found++] = i + 1;
            }
        }

        // The line "AB","CD" has its quotes at 1, 4, 6 and 9 and becomes AB/CD.
        std::u32string name(between(line, quotes[0], quotes[1]));
        name += U'/';
        name += between(line, quotes[2], quotes[3]);
        // The limit counts characters before encoding, slash included, so no UTF-8 sequence is
        // split.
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
