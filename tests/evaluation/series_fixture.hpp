#pragma once

#include <initializer_list>

#include "core/observation.hpp"
#include "tests/evaluation/group_fixture.hpp"

namespace macularium::test {

// An observation at a UT instant (month from 1) with groups of the given spots, one central
// spot each, on alternate hemispheres; the Inter-Sol counts are not entered.
inline Observation observationAt(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                                 std::int16_t hour, std::uint16_t minute,
                                 std::initializer_list<std::int16_t> spots = {}) {
    Observation obs;
    obs.date = {day, year, static_cast<std::uint16_t>(month - 1)};
    obs.time = {hour, minute, 0, 0};
    double b = 12.0;
    for (const std::int16_t f : spots) {
        obs.groups.push_back(group(f, 1, b));
        b = -b;
    }
    return obs;
}

inline void enterInterSol(Observation& obs, std::int16_t gr, std::int16_t grfp, std::int16_t grf,
                          std::int16_t efp, std::int16_t ef) {
    obs.gr = gr;
    obs.grfp = grfp;
    obs.grf = grf;
    obs.efp = efp;
    obs.ef = ef;
    obs.ispIndex = static_cast<std::int16_t>(gr + grfp + grf + efp + ef);
}

}  // namespace macularium::test
