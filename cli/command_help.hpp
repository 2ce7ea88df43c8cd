#pragma once

#include <optional>
#include <string_view>

namespace macularium::cli {

// What "macularium-cli --help" prints.
std::string_view toolHelp();
// What "macularium-cli COMMAND --help" prints: the command's arguments, options and examples;
// nothing for an unknown command.
std::optional<std::string_view> commandHelp(std::string_view command);

}  // namespace macularium::cli
