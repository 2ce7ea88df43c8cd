#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "core/observation.hpp"
#include "forms/number_entry.hpp"

namespace macularium {

// Field ids of the date and conditions dialog.
namespace header_field {
inline constexpr int month = 200;
inline constexpr int day = 201;
inline constexpr int year = 202;
inline constexpr int hour = 203;
inline constexpr int minute = 204;
inline constexpr int sidcConditions = 205;
inline constexpr int ispConditions = 206;
inline constexpr int zone = 207;
inline constexpr int radius = 230;
inline constexpr int observer = 231;
}  // namespace header_field

// The time zones of the dialog; the index is the zone's offset from UT in hours.
const std::array<std::string_view, 3>& timeZoneNames();  // "UT", "SEČ", "SELČ"

// The dialog's fields: texts, and the selections of the month (-1: none) and zone lists.
struct HeaderFieldTexts {
    std::string day;
    int month = -1;
    std::string year;
    std::string hour;
    std::string minute;
    std::string radius;
    int zone = 0;
    std::string observer;
    std::string sidcConditions;
    std::string ispConditions;

    friend bool operator==(const HeaderFieldTexts&, const HeaderFieldTexts&) = default;
};

// The header shown in the zone recorded with it. A local time past midnight shows the following
// date, and a UT hour of -1 or -2 (an entry shortly after local midnight) shows as 23 or 22 h of
// the day before, so that confirming the dialog unchanged keeps the instant.
HeaderFieldTexts headerFieldTexts(const Observation& obs);

// A confirmed header, in UT.
struct HeaderEntry {
    CalendarDate date;
    TimeRecord time;
    Real48 radius;
    std::uint8_t sidcConditions = 1;
    std::uint8_t ispConditions = 1;
    ObserverName observer;

    friend bool operator==(const HeaderEntry&, const HeaderEntry&) = default;
};

// The OK rule: the observer (19 characters of Windows-1250), the month selection, then day,
// R (> 0; an unchanged text keeps the stored value), year (29 February only in a leap year),
// SIDC and ISP conditions (1..5 or 255, the low byte kept), hour (0..23) and minute; the time is
// then taken back to UT by the zone.
std::variant<HeaderEntry, InvalidField> readHeaderFields(const HeaderFieldTexts& typed,
                                                         const HeaderFieldTexts& shown,
                                                         const Observation& obs);

}  // namespace macularium
