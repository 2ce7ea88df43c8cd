#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/observer_name.hpp"

namespace macularium {

// The names offered in the observer box: entry 0 is "unknow", then the lines of obsrvs.dat.
class ObserverTable {
 public:
    static constexpr std::size_t maxFromFile = 255;

    ObserverTable();  // "unknow" only

    // obsrvs.dat as Windows-1250 text. Each line gives the text between its first and second
    // double quote, "/", and the text between its third and fourth, cut to 19 characters. A quote
    // missing from a line is taken at the position it had on the line before.
    static ObserverTable parse(std::span<const std::uint8_t> bytes);

    // Entries read from the file; entries 0..observerCount() are in use.
    std::size_t observerCount() const { return entries_.size() - 1; }
    const std::vector<ObserverName>& entries() const { return entries_; }

 private:
    std::vector<ObserverName> entries_;
};

}  // namespace macularium
