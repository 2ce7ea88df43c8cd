#pragma once

#include "core/observation.hpp"

namespace macularium::test {

// A group as the evaluation sees it: its counts and its reduced latitude.
inline SpotGroup group(std::int16_t spots, std::int16_t central, double bDegrees) {
    SpotGroup g;
    g.spots = spots;
    g.centralSpots = central;
    g.b = *Real48::fromDouble(bDegrees);
    return g;
}

}  // namespace macularium::test
