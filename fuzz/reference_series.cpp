// Any bytes as a published daily series: the days read, in strictly increasing order with values
// of 0 or more, or a message naming a line, never a stop.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "evaluation/reference_series.hpp"
#include "fuzz/properties.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = macularium::parseReferenceSeries({reinterpret_cast<const char*>(data), size});
    if (const auto* message = std::get_if<std::string>(&read)) {
        macularium::fuzz::require(message->starts_with("řádek ") ? "" : "a message names no line");
        return 0;
    }
    const auto& days = std::get<std::vector<macularium::DailyValue>>(read);
    for (std::size_t i = 0; i < days.size(); ++i) {
        macularium::fuzz::require(days[i].value >= 0.0 ? "" : "a negative value was read");
        macularium::fuzz::require(i == 0 || days[i - 1].day < days[i].day ? ""
                                                                          : "days out of order");
    }
    return 0;
}
