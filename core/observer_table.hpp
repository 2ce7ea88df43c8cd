#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace macularium {

// How obsrvs.dat was written: by a Windows editor of old, or by any editor of today.
enum class TextEncoding { Cp1250, Utf8 };

// The names offered in the observer box: entry 0 is "unknow", then the lines of obsrvs.dat.
class ObserverTable {
 public:
    static constexpr std::size_t maxFromFile = 255;
    static constexpr std::size_t maxLength = 19;  // characters

    ObserverTable();  // "unknow" only

    // obsrvs.dat. The bytes are read as UTF-8 when they are valid UTF-8 and hold a character
    // beyond ASCII (a Czech Windows-1250 list practically never is valid UTF-8), as Windows-1250
    // otherwise. Each line gives the text between its first and second double quote, "/", and
    // the text between its third and fourth, cut to 19 characters. A quote missing from a line
    // is taken at the position it had on the line before.
    static ObserverTable parse(std::span<const std::uint8_t> bytes);

    // Entries read from the file; entries 0..observerCount() are in use.
    std::size_t observerCount() const { return entries_.size() - 1; }
    // In UTF-8.
    const std::vector<std::string>& entries() const { return entries_; }
    TextEncoding encoding() const { return encoding_; }

    // The entries a data file cannot hold, having a character outside Windows-1250.
    std::vector<std::string> entriesOutsideCp1250() const;

 private:
    std::vector<std::string> entries_;
    TextEncoding encoding_ = TextEncoding::Cp1250;
};

}  // namespace macularium
