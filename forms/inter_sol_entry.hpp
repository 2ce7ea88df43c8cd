#pragma once

#include <array>
#include <string_view>
#include <variant>

#include "evaluation/inter_sol.hpp"
#include "forms/number_entry.hpp"

namespace macularium {

// The dialog's fields in their order on the form (gr, grfp, grf, efp, ef, conditions).
inline constexpr std::array<int, 6> interSolFieldIds = {103, 104, 105, 106, 107, 108};

// Reads the six texts given in form order; they are checked in the order 103, 105, 106, 107,
// 108, 104: counts at least 0, conditions 1 to 5.
std::variant<InterSolCounts, InvalidField> readInterSolFields(
    const std::array<std::string_view, 6>& texts);

}  // namespace macularium
