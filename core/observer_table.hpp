#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace macularium {

// The names offered in the observer box: entry 0 is "unknow", then the lines of obsrvs.dat.
class ObserverTable {
 public:
    static constexpr std::size_t maxFromFile = 255;
    static constexpr std::size_t maxLength = 19;  // characters

    ObserverTable();  // "unknow" only

    // obsrvs.dat, line by line: a line that is valid UTF-8 is read as UTF-8 (a Czech
    // Windows-1250 line practically never is), any other as Windows-1250, so that a list an editor
    // of today added to keeps its old lines' names. A byte order mark before the first line is
    // dropped. Each line gives the text between its first and second double quote, "/", and the
    // text between its third and fourth, cut to 19 characters. A quote missing from a line is
    // taken at the position it had on the line before. At most maxFromFile lines are read.
    static ObserverTable parse(std::span<const std::uint8_t> bytes);

    // Entries read from the file; entries 0..observerCount() are in use.
    std::size_t observerCount() const { return entries_.size() - 1; }
    // In UTF-8.
    const std::vector<std::string>& entries() const { return entries_; }
    // Whether lines beyond the first maxFromFile were left unread.
    bool cutShort() const { return cutShort_; }

    // The entries a data file cannot hold, having a character outside Windows-1250.
    std::vector<std::string> entriesOutsideCp1250() const;

 private:
    std::vector<std::string> entries_;
    bool cutShort_ = false;
};

}  // namespace macularium
