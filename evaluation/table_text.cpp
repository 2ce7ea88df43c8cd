#include "evaluation/table_text.hpp"

#include <array>
#include <charconv>

namespace macularium {

std::string csvRecord(const std::vector<std::string>& fields, char separator) {
    const std::string special = {separator, '"', '\r', '\n'};
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line.push_back(separator);
        }
        const std::string& field = fields[i];
        if (field.find_first_of(special) == std::string::npos) {
            line += field;
            continue;
        }
        line.push_back('"');
        for (const char c : field) {
            if (c == '"') {
                line.push_back('"');
            }
            line.push_back(c);
        }
        line.push_back('"');
    }
    return line + "\r\n";
}

std::string fixedNumber(double value, int decimals, char decimalMark) {
    std::array<char, 400> buffer;  // to_chars writes it before it is read
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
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
