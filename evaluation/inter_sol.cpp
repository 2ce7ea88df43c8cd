/*
 * Moves the Inter-Sol counts between an observation, the entry dialog's texts and the stored
 * index. readInterSolFields turns the texts into counts or names the first bad field, and
 * storeInterSol writes the counts back together with their sum.
 */
#include "evaluation/inter_sol.hpp"

#include "evaluation/report_text.hpp"

namespace macularium {

namespace {

// Positions in form order; grfp, at position 1, is checked last, so it is reported only when the
// other five are good.
constexpr std::array<std::size_t, 6> checkOrder = {0, 2, 3, 4, 5, 1};

}  // namespace

InterSolCounts interSolCountsOf(const Observation& obs) {
    return {obs.gr, obs.grfp, obs.grf, obs.efp, obs.ef, obs.ispConditions};
}

bool interSolEntered(const Observation& obs) {
    // A single count other than 255 makes the entry count as made; the conditions are not looked
    // at.
    for (const std::int16_t count : {obs.gr, obs.grfp, obs.grf, obs.efp, obs.ef}) {
        if (count != notEntered) {
            return true;
        }
    }
    return false;
}

std::int16_t interSolSum(const InterSolCounts& counts) {
    return add16(add16(add16(add16(counts.gr, counts.grfp), counts.grf), counts.efp), counts.ef);
}

std::variant<InterSolCounts, InvalidField> readInterSolFields(
    const std::array<std::string_view, 6>& texts) {
    std::array<std::int16_t, 6> values{};
    for (const std::size_t i : checkOrder) {
        const auto word = readIntegerField(texts[i]);
        // A word of 40000 would become -25536 here and fail the lower bound. The 0 for an
        // unreadable text is never stored, as !word refuses it first.
        const auto value = static_cast<std::int16_t>(word.value_or(0));
        const bool conditions = i == 5;
        if (!word || value < (conditions ? 1 : 0) || (conditions && value > 5)) {
            return InvalidField{interSolFieldIds[i]};
        }
        values[i] = value;
    }
    return InterSolCounts{values[0], values[1], values[2], values[3], values[4], values[5]};
}

void storeInterSol(Observation& obs, const InterSolCounts& counts) {
    obs.gr = counts.gr;
    obs.grfp = counts.grfp;
    obs.grf = counts.grf;
    obs.efp = counts.efp;
    obs.ef = counts.ef;
    obs.ispConditions = static_cast<std::uint8_t>(counts.conditions & 0xFF);
    // The index is a stored copy of the sum, so counts changed elsewhere leave it as it was.
    obs.ispIndex = interSolSum(counts);
}

std::string ispIndexMessage(std::int16_t index) {
    return "Index ISP má hodnotu: " + std::to_string(index);
}

}  // namespace macularium
