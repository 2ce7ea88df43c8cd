#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/observation.hpp"

namespace macularium {

// Groups, spots and relative numbers (10 g + f) of the whole disk, of the central zone (the spots
// the observer counted as central) and of the northern (b >= 0) and southern hemispheres.
struct DrawingCounts {
    std::int16_t g = 0, f = 0, r = 0;
    std::int16_t gc = 0, fc = 0, rc = 0;
    std::int16_t gn = 0, fn = 0, rn = 0;
    std::int16_t gs = 0, fs = 0, rs = 0;

    friend bool operator==(const DrawingCounts&, const DrawingCounts&) = default;
};

DrawingCounts evaluateDrawing(const Observation& obs);

// The four lines of the evaluation box, each ending in a carriage return.
std::string evaluationReport(const DrawingCounts& counts);

inline constexpr std::string_view evaluationCaption = "Vyhodnocení kresby";

}  // namespace macularium
