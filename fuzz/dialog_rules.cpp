// Any texts in the fields of any dialog: its values within their ranges, or one of its fields.

#include <cstddef>
#include <cstdint>

#include "fuzz/properties.hpp"
#include "fuzz/text_properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    macularium::fuzz::require(macularium::fuzz::checkDialogRules({data, size}));
    return 0;
}
