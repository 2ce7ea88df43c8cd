#pragma once

#include <cstdint>
#include <vector>

namespace macularium::bench {

// A data file of that many observations from 1990 to 2026 with 0 to 20 groups each, the same
// for the same count.
std::vector<std::uint8_t> generatedFile(int observations);

// generatedFile(100000), made once.
const std::vector<std::uint8_t>& sampleFile();

}  // namespace macularium::bench
