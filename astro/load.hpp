#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/data_file.hpp"
#include "core/load_progress.hpp"

namespace macularium {

class Clock;

enum class OrientationSource {
    Recompute,     // from each observation's own date and time
    AsStored,      // as the file holds them (six bytes of each value only)
    StoredFields,  // only what a record stores (the three orientations): for a caller that writes
                   // the records again and shows nothing
};

// Reads a data file and computes what the file does not hold: with Recompute the Julian date,
// the orientations and the rotation number, then with Recompute or AsStored the groups'
// heliographic positions; with StoredFields the Julian date and the orientations alone. Once
// progress is cancelled it returns soon, with part of the file.
DataFileContents readObservations(std::span<const std::uint8_t> bytes, const Clock& clock,
                                  OrientationSource source = OrientationSource::Recompute,
                                  LoadProgress* progress = nullptr);

class DayOrientations;

// The ephemeris from the observation's own date and time, then every group reduced again; the
// day's orientations from days when given (computeEphemeris).
void recomputeObservation(Observation& obs, DayOrientations* days = nullptr);

// What an observation read from a file needs computed before it is used, as readObservations
// computes it.
void computeAsRead(Observation& obs, OrientationSource source, DayOrientations* days = nullptr);

// The processors this process may run on (its affinity, as taskset sets it), at least one.
std::size_t usableCores();

}  // namespace macularium
