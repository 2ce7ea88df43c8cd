/*
 * Reads the text of a daily CSV in one pass, line by line, and returns either the values with
 * their day numbers or a message in Czech. A line is split at ';', its fields are counted, trimmed
 * and converted, and then its date is checked and compared with the date of the line before. The
 * first line that fails a step ends the reading, and the values gathered so far are dropped. The
 * helpers report a bad number as an empty optional; parseReferenceSeries adds the line and field
 * to the message.
 */
#include "evaluation/reference_series.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace macularium {

namespace {

// Seven fields are told apart from other wrong counts only to give a message that names the
// monthly series.
constexpr std::size_t dailyFields = 8;
constexpr std::size_t monthlyFields = 7;
// Indexed like the fields of a line, so entry i names the field that messages call i + 1.
constexpr std::array<const char*, dailyFields> fieldNames = {"rok",
                                                             "měsíc",
                                                             "den",
                                                             "desetinný rok",
                                                             "hodnota",
                                                             "směrodatná odchylka",
                                                             "počet pozorování",
                                                             "příznak definitivnosti"};

// Strips blanks only, not tabs. A field of nothing but blanks becomes empty, which integerOf and
// numberOf refuse.
std::string_view trimmed(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    // Without this return, substr would be called with npos as its start and throw.
    if (first == std::string_view::npos) {
        return {};
    }
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// At most 24 bytes of the field, any byte outside printable ASCII as \xHH.
std::string shown(std::string_view field) {
    constexpr std::size_t longest = 24;
    std::string text;
    for (const char c : field.substr(0, longest)) {
        // char may be signed; without the cast a byte such as 0xC4 would be negative and print
        // with leading F digits instead of as \xC4.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text.push_back(c);
        } else {
            // Room for the backslash, the x, two digits and the closing NUL.
            std::array<char, 5> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", byte);
            text += hex.data();
        }
    }
    // The length of the field decides, not that of the text, which grows by escapes.
    return field.size() > longest ? text + "…" : text;
}

std::optional<long long> integerOf(std::string_view field) {
    long long value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    // The conversion has to end at the end of the field, so "12a" and "5.0" are refused instead of
    // being read as 12 and 5.
    if (field.empty() || result.ec != std::errc() || result.ptr != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> numberOf(std::string_view field) {
    double value = 0.0;
    // The fixed format takes no exponent: "1e3" stops at the 'e' and fails the test for the end
    // below. "inf" and "nan" do convert, hence the test for a finite value.
    const auto result =
        std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
    if (field.empty() || result.ec != std::errc() || result.ptr != field.data() + field.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// There is one field more than there are separators: an empty line gives one empty field, and a
// ';' at the end adds an empty last field.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(';', start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

}  // namespace

std::variant<std::vector<DailyValue>, std::string> parseReferenceSeries(std::string_view text) {
    std::vector<DailyValue> series;
    // Empty until the first line has been read, which has no earlier date to follow.
    std::optional<std::int64_t> previous;
    std::size_t number = 0;
    std::size_t start = 0;
    // A line break at the end of the text opens no further line. An empty line elsewhere counts as
    // one field and is an error, and an empty text gives an empty series.
    while (start < text.size()) {
        ++number;
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        // trimmed would leave the '\r' on the last field, and the marker would then not convert.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::string at = "řádek " + std::to_string(number) + ": ";
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (fields.size() == monthlyFields) {
            return at +
                   "7 polí místo 8: to je měsíční řada, potřeba je denní (rok; měsíc; den; "
                   "desetinný rok; hodnota; odchylka; počet; příznak)";
        }
        if (fields.size() != dailyFields) {
            return at + std::to_string(fields.size()) + (fields.size() == 1 ? " pole" : " polí") +
                   " místo 8 oddělených středníkem";
        }
        std::array<double, dailyFields> values{};
        for (std::size_t i = 0; i < dailyFields; ++i) {
            const std::string_view field = trimmed(fields[i]);
            // Year, month, day, count and marker are whole numbers, the others decimal ones.
            const bool whole = i < 3 || i >= 6;
            std::optional<double> value;
            if (!whole) {
                value = numberOf(field);
            } else if (const auto integer = integerOf(field)) {
                value = static_cast<double>(*integer);
            }
            if (!value) {
                return at + "pole " + std::to_string(i + 1) + " (" + fieldNames[i] + ") „" +
                       shown(fields[i]) + "“ není " + (whole ? "celé číslo" : "číslo");
            }
            values[i] = *value;
        }
        using namespace std::chrono;
        // The limits keep the casts defined for huge numbers and still map bad values to bad ones:
        // month 300 becomes 13 and day -4 becomes 0, which ok() refuses.
        const year_month_day date{year{static_cast<int>(std::clamp(values[0], -30000.0, 30000.0))},
                                  month{static_cast<unsigned>(std::clamp(values[1], 0.0, 13.0))},
                                  day{static_cast<unsigned>(std::clamp(values[2], 0.0, 32.0))}};
        if (values[0] < 1 || values[0] > 9999 || !date.ok()) {
            return at + "datum " + shown(trimmed(fields[0])) + "-" + shown(trimmed(fields[1])) +
                   "-" + shown(trimmed(fields[2])) + " neexistuje";
        }
        // Days since 1 January 1970, so 2 January 1970 is 1.
        const std::int64_t dayNumber = sys_days{date}.time_since_epoch().count();
        // Dates must strictly increase; a repeated day is refused too, but days may be skipped.
        if (previous && dayNumber <= *previous) {
            return at + "datum není po datu předchozího řádku";
        }
        // Set for days without a value as well, so the order is checked across them.
        previous = dayNumber;
        if (values[4] != -1.0 && values[4] < 0.0) {
            return at + "pole 5 (hodnota) „" + shown(fields[4]) +
                   "“ je záporná (jen -1 znamená žádnou)";
        }
        // A day marked -1 leaves a gap in the series. The remaining fields only had to be numbers
        // and are not kept.
        if (values[4] != -1.0) {
            series.push_back({dayNumber, values[4]});
        }
    }
    return series;
}

}  // namespace macularium
