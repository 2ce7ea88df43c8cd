#pragma once

#include <string>
#include <string_view>

#include "core/observation.hpp"

namespace macularium {

// The Inter-Sol counts checked against the drawing: the groups must equal gr + efp + ef and the
// spots grfp + grf + efp + ef.
struct DataCheck {
    bool passed = false;
    std::string report;  // lines end in a carriage return
};

DataCheck checkData(const Observation& obs);
// The same report with the five counts written as `notEnteredText` while the Inter-Sol entry has
// not been made (the program's own report writes them as stored).
DataCheck checkData(const Observation& obs, std::string_view notEnteredText);

inline constexpr std::string_view dataCheckCaption = "Výsledek kontroly údajů";

}  // namespace macularium
