#include "evaluation/inter_sol.hpp"

#include "evaluation/word16.hpp"

namespace macularium {

InterSolCounts interSolCountsOf(const Observation& obs) {
    return {obs.gr, obs.grfp, obs.grf, obs.efp, obs.ef, obs.ispConditions};
}

bool interSolEntered(const Observation& obs) {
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

void storeInterSol(Observation& obs, const InterSolCounts& counts) {
    obs.gr = counts.gr;
    obs.grfp = counts.grfp;
    obs.grf = counts.grf;
    obs.efp = counts.efp;
    obs.ef = counts.ef;
    obs.ispConditions = static_cast<std::uint8_t>(counts.conditions & 0xFF);
    obs.ispIndex = interSolSum(counts);
}

std::string ispIndexMessage(std::int16_t index) {
    return "Index ISP má hodnotu: " + std::to_string(index);
}

}  // namespace macularium
