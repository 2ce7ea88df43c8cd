#pragma once

#include <cstdint>
#include <vector>

namespace macularium::bench {

// A data file of 100,000 observations from 1990 to 2026 with 0 to 20 groups each.
const std::vector<std::uint8_t>& sampleFile();

}  // namespace macularium::bench
