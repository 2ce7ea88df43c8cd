#pragma once

#include <string>

namespace macularium {

// A value with one decimal: Round(10 x) / 10, halves to even, without leading blanks ("45.0").
std::string oneDecimal(double value);
// The same rule for any number of decimals (0 to 6): Round(10^n x) / 10^n, halves to even.
std::string roundedDecimals(double value, int decimals);

}  // namespace macularium
