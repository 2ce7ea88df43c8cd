/*
 * Reads six texts into counts, checking them in an order of its own but storing each at its form
 * position.
 */
#include "forms/inter_sol_entry.hpp"

namespace macularium {

namespace {

constexpr std::array<std::size_t, 6> checkOrder = {0, 2, 3, 4, 5, 1};

}  // namespace

std::variant<InterSolCounts, InvalidField> readInterSolFields(
    const std::array<std::string_view, 6>& texts) {
    std::array<std::int16_t, 6> values{};
    for (const std::size_t i : checkOrder) {
        const auto word = readIntegerField(texts[i]);
        // The signed reading makes 65535 the same as -1, which the lower limit then refuses.
        const auto value = static_cast<std::int16_t>(word.value_or(0));
        const bool conditions = i == 5;
        if (!word || value < (conditions ? 1 : 0) || (conditions && value > 5)) {
            return InvalidField{interSolFieldIds[i]};
        }
        values[i] = value;
    }
    return InterSolCounts{values[0], values[1], values[2], values[3], values[4], values[5]};
}

}  // namespace macularium
