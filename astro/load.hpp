#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/data_file.hpp"
#include "core/load_progress.hpp"

namespace macularium {

class Clock;

enum class OrientationSource {
    Recompute,    // from each observation's own date and time
    AsStored,     // as the file holds them (six bytes of each value only)
    NotComputed,  // nothing computed: for a caller that computes only the observations it uses
};

// Reads a data file and computes what the file does not hold: with Recompute the Julian date,
// the orientations and the rotation number, then with Recompute or AsStored the groups'
// heliographic positions. Once progress is cancelled it returns soon, with part of the file.
DataFileContents readObservations(std::span<const std::uint8_t> bytes, const Clock& clock,
                                  OrientationSource source = OrientationSource::Recompute,
                                  LoadProgress* progress = nullptr);

// The ephemeris from the observation's own date and time, then every group reduced again.
void recomputeObservation(Observation& obs);

}  // namespace macularium
