// Any text as a number field: a value or an error position inside the text, never a stop.

#include <cstddef>
#include <cstdint>

#include "fuzz/properties.hpp"
#include "fuzz/text_properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    macularium::fuzz::require(macularium::fuzz::checkNumberEntry({data, size}));
    return 0;
}
