#pragma once

#include "cli/json_writer.hpp"
#include "scan/disk_fit.hpp"

namespace macularium::cli {

// The disk as fit prints it: {"centre": [x, y], "radius": r, "quality": q, "axes": [a, b],
// "angle": u}.
void writeDisk(JsonWriter& json, const scan::DiskFit& fit);

}  // namespace macularium::cli
