#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/number_entry.hpp"
#include "core/observation.hpp"

namespace macularium {

// The counts the Inter-Sol Project asks for, with its observing conditions.
struct InterSolCounts {
    std::int16_t gr = 0;    // groups
    std::int16_t grfp = 0;  // spots with penumbra in any group
    std::int16_t grf = 0;   // spots without penumbra in any group
    std::int16_t efp = 0;   // spots with penumbra outside any group
    std::int16_t ef = 0;    // spots without penumbra outside any group
    std::int16_t conditions = 1;

    friend bool operator==(const InterSolCounts&, const InterSolCounts&) = default;
};

// The dialog's fields in their order on the form (gr, grfp, grf, efp, ef, conditions).
inline constexpr std::array<int, 6> interSolFieldIds = {103, 104, 105, 106, 107, 108};

InterSolCounts interSolCountsOf(const Observation& obs);

// The entry has not been made while all five counts hold 255, as a new observation holds them.
bool interSolEntered(const Observation& obs);

// gr + grfp + grf + efp + ef in 16-bit words: the index the command stores.
std::int16_t interSolSum(const InterSolCounts& counts);

// Reads the six texts given in form order; they are checked in the order 103, 105, 106, 107,
// 108, 104: counts at least 0, conditions 1 to 5.
std::variant<InterSolCounts, InvalidField> readInterSolFields(
    const std::array<std::string_view, 6>& texts);

// Stores the counts and the conditions (low byte) and sets the index to their sum.
void storeInterSol(Observation& obs, const InterSolCounts& counts);

std::string ispIndexMessage(std::int16_t index);

inline constexpr std::string_view ispIndexCaption = "Vyhodnocení ISP";

}  // namespace macularium
