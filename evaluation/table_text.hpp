#pragma once

#include <string>
#include <vector>

namespace macularium {

// One record of RFC 4180 with the given separator: fields holding it, a quote or a line break
// are quoted, quotes doubled; records end in CR LF.
std::string csvRecord(const std::vector<std::string>& fields, char separator = ',');

// A value with a fixed number of decimals and the given decimal mark, whatever the locale.
std::string fixedNumber(double value, int decimals, char decimalMark = '.');

}  // namespace macularium
