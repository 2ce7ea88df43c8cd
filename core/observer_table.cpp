#include "core/observer_table.hpp"

#include <algorithm>
#include <array>

#include "core/observation.hpp"

namespace macularium {

namespace {

constexpr std::uint8_t quote = '"';
constexpr std::uint8_t endOfFile = 0x1A;  // Ctrl-Z ends a DOS text file
constexpr std::size_t maxLineLength = 255;

// The characters strictly between two 1-based positions, clipped to the line.
std::span<const std::uint8_t> between(std::span<const std::uint8_t> line, std::size_t open,
                                      std::size_t close) {
    const std::size_t from = std::min(open, line.size());
    const std::size_t to = std::min(close > 0 ? close - 1 : 0, line.size());
    return from < to ? line.subspan(from, to - from) : std::span<const std::uint8_t>{};
}

}  // namespace

ObserverTable::ObserverTable() : entries_{defaultObserver()} {}

ObserverTable ObserverTable::parse(std::span<const std::uint8_t> bytes) {
    ObserverTable table;
    const auto eof = std::find(bytes.begin(), bytes.end(), endOfFile);
    bytes = bytes.first(static_cast<std::size_t>(eof - bytes.begin()));

    std::array<std::size_t, 4> quotes{};  // 1-based positions, 0 = none yet
    std::size_t pos = 0;
    while (pos < bytes.size() && table.observerCount() < maxFromFile) {
        auto lineEnd = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end(),
                                 std::uint8_t{'\n'});
        const auto next = static_cast<std::size_t>(lineEnd - bytes.begin());
        auto line = bytes.subspan(pos, next - pos);
        pos = next + 1;
        if (!line.empty() && line.back() == '\r') {
            line = line.first(line.size() - 1);
        }
        line = line.first(std::min(line.size(), maxLineLength));

        std::size_t found = 0;
        for (std::size_t i = 0; i < line.size() && found < quotes.size(); ++i) {
            if (line[i] == quote) {
                quotes[found++] = i + 1;
            }
        }

        std::vector<std::uint8_t> text;
        const auto first = between(line, quotes[0], quotes[1]);
        const auto second = between(line, quotes[2], quotes[3]);
        text.insert(text.end(), first.begin(), first.end());
        text.push_back('/');
        text.insert(text.end(), second.begin(), second.end());
        table.entries_.push_back(ObserverName::truncatedFromCp1250(text));
    }
    return table;
}

}  // namespace macularium
