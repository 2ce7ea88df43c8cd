// Any bytes opened as the program opens a data file: read, then the orientation recomputed from
// each record's date and time (or taken as stored) and every group reduced. No crash, and every
// group has finite coordinates in their ranges, whatever reals the file holds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>

#include "astro/load.hpp"
#include "fuzz/properties.hpp"

namespace {

using namespace macularium;

bool within(Real48 value, double low, double high, double slack) {
    const double v = value.toDouble();
    return v >= low - slack && v <= high + slack;
}

std::string checkLoad(std::span<const std::uint8_t> bytes, OrientationSource source) {
    const DataFileContents contents = readObservations(bytes, fuzz::fixedClock(), source);
    for (const Observation& obs : contents.list) {
        if (!std::isfinite(obs.julianDate)) {
            return "the Julian date is not finite";
        }
        for (const SpotGroup& group : obs.groups) {
            // A vz outside 0..1 is clamped, so rho may be negative. The bisection arc sine stops
            // within 1e-6 of the sine, so rho and b may pass a bound by about that much; l is
            // brought into its range exactly.
            if (!within(group.rho, -std::numbers::pi / 2, std::numbers::pi / 2, 1e-5) ||
                !within(group.b, -90.0, 90.0, 1e-3) || !within(group.l, 0.0, 360.0, 1e-9)) {
                return "a reduced group has coordinates outside their ranges";
            }
        }
    }
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::require(checkLoad({data, size}, OrientationSource::Recompute));
    fuzz::require(checkLoad({data, size}, OrientationSource::AsStored));
    return 0;
}
