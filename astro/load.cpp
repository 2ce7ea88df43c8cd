#include "astro/load.hpp"

#include "astro/ephemeris.hpp"
#include "astro/reduction.hpp"

namespace macularium {

void recomputeObservation(Observation& obs) {
    computeEphemeris(obs);
    reduceAll(obs);
}

DataFileContents readObservations(std::span<const std::uint8_t> bytes, const Clock& clock,
                                  OrientationSource source) {
    DataFileContents contents = readDataFile(bytes, clock);
    for (Observation& obs : contents.list) {
        if (source == OrientationSource::Recompute) {
            recomputeObservation(obs);
        } else {
            reduceAll(obs);
        }
    }
    return contents;
}

}  // namespace macularium
