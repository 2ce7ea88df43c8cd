#pragma once

#include <cstdint>
#include <span>

#include "core/data_file.hpp"

namespace macularium {

class Clock;

enum class OrientationSource {
    Recompute,  // from each observation's own date and time
    AsStored,   // as the file holds them (six bytes of each value only)
};

// Reads a data file and computes what the file does not hold: with Recompute the Julian date,
// the orientations and the rotation number, then in either case the groups' heliographic
// positions.
DataFileContents readObservations(std::span<const std::uint8_t> bytes, const Clock& clock,
                                  OrientationSource source = OrientationSource::Recompute);

// The ephemeris from the observation's own date and time, then every group reduced again.
void recomputeObservation(Observation& obs);

}  // namespace macularium
