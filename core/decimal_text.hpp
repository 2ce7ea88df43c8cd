#pragma once

#include <string>

namespace macularium {

// A value with one decimal: Round(10 x) / 10, halves to even, without leading blanks ("45.0").
std::string oneDecimal(double value);

}  // namespace macularium
