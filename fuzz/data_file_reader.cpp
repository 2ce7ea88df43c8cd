// Any bytes as a data file of any generation: no crash, and the reader reports what it read.

#include <cstddef>
#include <cstdint>

#include "fuzz/properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    macularium::fuzz::require(macularium::fuzz::checkDataFileReading({data, size}));
    return 0;
}
