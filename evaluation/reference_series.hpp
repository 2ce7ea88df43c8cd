#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "evaluation/observation_series.hpp"

namespace macularium {

// A published daily sunspot-number series in the international series' daily CSV layout: lines
// of 8 fields separated by ';' (year; month; day; decimal year; value; standard deviation; number
// of observations; definitive marker), each field padded with blanks as published, LF or CR LF
// line ends. The days with a value (-1 is none), in day order; or the reason in Czech, naming the
// line and the field, of anything else.
std::variant<std::vector<DailyValue>, std::string> parseReferenceSeries(std::string_view text);

}  // namespace macularium
