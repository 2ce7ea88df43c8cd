/*
 * Counts a drawing's groups and spots in one pass over the groups and lays the results out as
 * text. The relative numbers come last because they need the finished totals.
 */
#include "evaluation/drawing_evaluation.hpp"

#include "evaluation/word16.hpp"

namespace macularium {

DrawingCounts evaluateDrawing(const Observation& obs) {
    DrawingCounts c;
    c.g = static_cast<std::int16_t>(obs.groupCount());
    for (const SpotGroup& group : obs.groups) {
        c.f = add16(c.f, group.spots);
        // One central spot is enough to count the group as central, but only its central spots go
        // into fc, not all its spots.
        if (group.centralSpots != 0) {
            c.gc = add16(c.gc, 1);
            c.fc = add16(c.fc, group.centralSpots);
        }
        // A group on the equator counts as northern.
        if (group.b.toDouble() >= 0.0) {
            c.gn = add16(c.gn, 1);
            c.fn = add16(c.fn, group.spots);
        } else {
            c.gs = add16(c.gs, 1);
            c.fs = add16(c.fs, group.spots);
        }
    }
    // With 3 groups and 12 spots this gives 10 * 3 + 12 = 42.
    c.r = relativeNumber(c.g, c.f);
    c.rc = relativeNumber(c.gc, c.fc);
    c.rn = relativeNumber(c.gn, c.fn);
    c.rs = relativeNumber(c.gs, c.fs);
    return c;
}

std::string evaluationReport(const DrawingCounts& c) {
    const auto line = [](std::string_view region, std::int16_t g, std::int16_t f, std::int16_t r) {
        const std::string suffix(region);
        return "g" + suffix + "=" + std::to_string(g) + "       f" + suffix + "=" +
               std::to_string(f) + "       r" + suffix + "=" + std::to_string(r) + "\r";
    };
    return line("", c.g, c.f, c.r) + line("c", c.gc, c.fc, c.rc) + line("n", c.gn, c.fn, c.rn) +
           line("s", c.gs, c.fs, c.rs);
}

}  // namespace macularium
