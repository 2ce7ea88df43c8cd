#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace macularium::bench {

// A data file of that many observations from 1990 to 2026 with 0 to 20 groups each, by the
// observer given, the same for the same arguments; another seed gives other dates and groups.
std::vector<std::uint8_t> generatedFile(int observations,
                                        std::string_view observer = "Novák/Ondřejov",
                                        unsigned seed = 1998);

// generatedFile(100000), made once.
const std::vector<std::uint8_t>& sampleFile();

}  // namespace macularium::bench
