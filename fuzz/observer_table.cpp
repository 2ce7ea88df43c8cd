// Any bytes as obsrvs.dat: no crash, one entry per line, none longer than 19 characters.

#include <cstddef>
#include <cstdint>

#include "fuzz/properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    macularium::fuzz::require(macularium::fuzz::checkObserverTable({data, size}));
    return 0;
}
