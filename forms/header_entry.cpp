/*
 * Converts the header of an observation to the texts of a dialog and back. headerFieldTexts adds
 * the zone's hours to UT for display, and readHeaderFields subtracts them again. The caller keeps
 * the texts first shown and passes them in with the typed ones, so that an untouched radius can be
 * recognised. Reading stops at the first field that fails and leaves the observation unchanged.
 */
#include "forms/header_entry.hpp"

#include "astro/calendar.hpp"
#include "core/decimal_text.hpp"

namespace macularium {

namespace {

constexpr std::uint8_t conditionsNotEntered = 255;

std::optional<std::uint8_t> readConditions(std::string_view text) {
    const auto word = readIntegerField(text);
    if (!word) {
        return std::nullopt;
    }
    // Only the low byte counts: 261 reads as 5, and -1, kept as the word 65535, reads as 255.
    const auto byte = static_cast<std::uint8_t>(*word & 0xFFU);
    if ((byte >= 1 && byte <= 5) || byte == conditionsNotEntered) {
        return byte;
    }
    return std::nullopt;
}

// The result serves both as list index and as hours to add to UT. Summer time counts only with an
// offset of 1; any other offset gives index 0.
int zoneIndexOf(const TimeRecord& time) {
    if (time.zoneOffset == 1) {
        return time.summerTime != 0 ? 2 : 1;
    }
    return 0;
}

}  // namespace

const std::array<std::string_view, 3>& timeZoneNames() {
    static constexpr std::array<std::string_view, 3> names = {"UT", "SEČ", "SELČ"};
    return names;
}

HeaderFieldTexts headerFieldTexts(const Observation& obs) {
    HeaderFieldTexts texts;
    const UtDateTime ut = utDateTime(obs.date, obs.time);
    CalendarDate date = ut.date;
    int hour = ut.hour;
    texts.zone = zoneIndexOf(obs.time);
    if (hour >= 0 && hour < 24) {
        hour += texts.zone;
        // At most 2 hours were added, so one step back and one day forward are enough: 23 h UT in
        // zone 2 gives 25, shown as 1 h of the next day.
        if (hour >= 24) {
            hour -= 24;
            nextDay(date);
        }
    } else {
        // A negative hour shows as its 16-bit word, -100 as 65436. readHeaderFields refuses a
        // number of 24 or more, so it has to be corrected before the dialog is accepted.
        hour = static_cast<std::uint16_t>(obs.time.hour);  // a damaged value, shown as it is
    }
    texts.day = std::to_string(date.day);
    // Months count from 0. A stored month beyond 11 shows as no selection, which readHeaderFields
    // refuses until one is made.
    texts.month = date.month < 12 ? date.month : -1;
    texts.year = std::to_string(date.year);
    texts.hour = std::to_string(hour);
    texts.minute = std::to_string(obs.time.minute);
    texts.radius = oneDecimal(obs.radius.toDouble());
    texts.observer = obs.observer.toUtf8();
    texts.sidcConditions = std::to_string(obs.sidcConditions);
    texts.ispConditions = std::to_string(obs.ispConditions);
    return texts;
}

std::variant<HeaderEntry, InvalidField> readHeaderFields(const HeaderFieldTexts& typed,
                                                         const HeaderFieldTexts& shown,
                                                         const Observation& obs) {
    HeaderEntry entry;
    const auto observer =
        ObserverName::fromUtf8(firstCharacters(typed.observer, ObserverName::maxLength));
    if (!observer) {
        // Unlike the other fields, the reason here is not to be seen in the text.
        return InvalidField{header_field::observer,
                            "Jméno pozorovatele obsahuje znak, který datový soubor neumí uložit "
                            "(kódování Windows-1250). Opravte je prosím."};
    }
    entry.observer = *observer;
    if (typed.month < 0 || typed.month > 11) {
        return InvalidField{header_field::month};
    }
    const auto month = static_cast<std::uint16_t>(typed.month);

    const auto day = readIntegerField(typed.day);
    // With months from 0 these are April, June, September and November.
    const bool thirtyDays = month == 3 || month == 5 || month == 8 || month == 10;
    // The day is an unsigned word, so -1 arrives as 65535 and fails the upper limit. 29 February
    // passes here, because the year is not read yet.
    if (!day || *day == 0 || *day >= 32 || (*day == 30 && month == 1) ||
        (*day == 31 && (month == 1 || thirtyDays))) {
        return InvalidField{header_field::day};
    }

    // The text has one decimal, so reading it back would turn a stored 12.34 into 12.3.
    if (typed.radius == shown.radius) {
        entry.radius = obs.radius;
    } else {
        const auto radius = readReal48Field(typed.radius);
        if (!radius) {
            return InvalidField{header_field::radius};
        }
        entry.radius = *radius;
    }
    // Applies to the kept value too, so a stored radius of 0 has to be replaced before the header
    // is accepted.
    if (!(entry.radius.toDouble() > 0.0)) {
        return InvalidField{header_field::radius};
    }

    const auto year = readIntegerField(typed.year);
    // 29 February in an ordinary year is reported at the year, not at the day.
    if (!year || (*day == 29 && month == 1 && !isLeapYear(*year))) {
        return InvalidField{header_field::year};
    }
    const auto sidc = readConditions(typed.sidcConditions);
    if (!sidc) {
        return InvalidField{header_field::sidcConditions};
    }
    const auto isp = readConditions(typed.ispConditions);
    if (!isp) {
        return InvalidField{header_field::ispConditions};
    }
    const auto hour = readIntegerField(typed.hour);
    if (!hour || *hour >= 24) {
        return InvalidField{header_field::hour};
    }
    const auto minute = readIntegerField(typed.minute);
    if (!minute) {
        return InvalidField{header_field::minute};
    }

    const int zone = typed.zone >= 0 && typed.zone <= 2 ? typed.zone : 0;
    entry.date = {*day, *year, month};
    // The hour may become negative, with the date left as typed: 1 h in zone 2 is stored as -1.
    // headerFieldTexts resolves this through utDateTime.
    entry.time = {static_cast<std::int16_t>(*hour - zone), *minute, 0, 0};
    entry.sidcConditions = *sidc;
    entry.ispConditions = *isp;
    return entry;
}

}  // namespace macularium
