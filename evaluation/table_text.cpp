/*
 * Turns tables of strings into CSV or aligned plain text, and numbers into strings with a chosen
 * decimal mark. csvTable first guards the text cells and then hands each row to csvRecord, so the
 * added quote mark lies inside any CSV quoting. alignedText needs two passes over the table, one
 * to find the column widths and one to write the lines.
 */
#include "evaluation/table_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace macularium {

std::string csvRecord(const std::vector<std::string>& fields, char separator) {
    const std::string special = {separator, '"', '\r', '\n'};
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line.push_back(separator);
        }
        const std::string& field = fields[i];
        // A field without a special character is copied as it is, so an empty field leaves nothing
        // between its separators.
        if (field.find_first_of(special) == std::string::npos) {
            line += field;
            continue;
        }
        line.push_back('"');
        for (const char c : field) {
            // Doubling comes before the character itself: a"b is written as "a""b".
            if (c == '"') {
                line.push_back('"');
            }
            line.push_back(c);
        }
        line.push_back('"');
    }
    return line + "\r\n";
}

std::string guardedText(std::string text) {
    // front() is undefined on an empty string, so that case is excluded first. "-5" becomes "'-5".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos) {
        text.insert(0, 1, '\'');
    }
    return text;
}

std::string withDecimalMark(std::string number, char decimalMark) {
    std::replace(number.begin(), number.end(), '.', decimalMark);
    return number;
}

// The table is taken by value because its cells are replaced in place. The listed columns must
// exist in all rows below the header, as the index is not checked.
std::string csvTable(std::vector<std::vector<std::string>> table,
                     const std::vector<std::size_t>& textColumns, char separator) {
    std::string text;
    for (std::size_t row = 0; row < table.size(); ++row) {
        for (const std::size_t i : textColumns) {
            if (row > 0) {
                table[row][i] = guardedText(std::move(table[row][i]));
            }
        }
        text += csvRecord(table[row], separator);
    }
    return text;
}

namespace {

// Characters, not bytes, of UTF-8 text.
std::size_t widthOf(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: "SEČ" has four bytes
    // and width 3.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string alignedText(const std::vector<std::vector<std::string>>& table,
                        std::size_t leftColumns) {
    std::vector<std::size_t> widths;
    for (const auto& cells : table) {
        // Rows may differ in length; a longer one adds columns that start at width 0.
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], widthOf(cells[i]));
        }
    }
    std::string text;
    for (const auto& cells : table) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string padding(widths[i] - widthOf(cells[i]), ' ');
            if (i > 0) {
                line += "  ";
            }
            line += i < leftColumns ? cells[i] + padding : padding + cells[i];
        }
        // For a line of blanks the search gives npos, and npos + 1 is 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

std::string fixedNumber(double value, int decimals, char decimalMark) {
    // The largest double has 309 digits before the point; with a sign and the point, that leaves
    // room for 89 decimals.
    std::array<char, 400> buffer;  // to_chars writes it before it is read
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    // With two decimals -0.004 comes out as "-0.00" and loses its sign, while "-0.01" keeps it.
    // The test looks for '.', so it must come before the mark is replaced.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);  // no "-0.00" for a value that rounds to zero
    }
    for (char& c : text) {
        if (c == '.') {
            c = decimalMark;
        }
    }
    return text;
}

}  // namespace macularium
