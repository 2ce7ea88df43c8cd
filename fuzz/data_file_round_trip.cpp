// Any bytes as a data file: what the reader accepts survives a ZOR5 write and read unchanged.

#include <cstddef>
#include <cstdint>

#include "fuzz/properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    macularium::fuzz::require(macularium::fuzz::checkDataFileRoundTrip({data, size}));
    return 0;
}
