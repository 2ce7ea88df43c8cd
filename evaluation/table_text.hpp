#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace macularium {

// One record of RFC 4180 with the given separator: fields holding it, a quote or a line break
// are quoted, quotes doubled; records end in CR LF.
std::string csvRecord(const std::vector<std::string>& fields, char separator = ',');

// The UTF-8 byte order mark that some spreadsheets need to take a CSV file as UTF-8.
inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// How a CSV table is written: ',' with a decimal point, or ';' with a decimal comma as Czech
// spreadsheets take it.
struct CsvDialect {
    char separator = ',';
    char decimalMark = '.';
};
inline constexpr CsvDialect commaCsv{',', '.'};
inline constexpr CsvDialect semicolonCsv{';', ','};

// A text field as a spreadsheet must not run it: one beginning with '=', '+', '-', '@', a tab or
// a carriage return gets a leading '\''. Numbers are never passed through it.
std::string guardedText(std::string text);
// A number written with '.' in the dialect's decimal mark.
std::string withDecimalMark(std::string number, char decimalMark);

// The cells as CSV records with the separator, a header line first; in the lines below it the
// columns listed are text, guarded as guardedText does.
std::string csvTable(std::vector<std::vector<std::string>> table,
                     const std::vector<std::size_t>& textColumns, char separator);

// The cells as a plain-text table with aligned columns (widths in characters of UTF-8), the first
// leftColumns to the left and the others to the right, each line without trailing blanks.
std::string alignedText(const std::vector<std::vector<std::string>>& table,
                        std::size_t leftColumns);

// A value with a fixed number of decimals and the given decimal mark, whatever the locale.
std::string fixedNumber(double value, int decimals, char decimalMark = '.');

}  // namespace macularium
