/*
 * Turns raw bytes into dialog entries and judges what the form readers make of them. One path
 * takes the whole input as a single number text; the other spends the first byte on a dialog and
 * its starting state and splits the rest into field texts. Each dialog check calls that dialog's
 * reader, then tests both outcomes: a refusal must name a known field id, and accepted values must
 * lie in range. Nothing is kept between calls, so the same bytes build the same entry again.
 */
#pragma once

// What must hold for any text typed into a dialog field: the number-entry rules and every dialog's
// OK rule give either values within the dialog's ranges or one of the dialog's own fields, and
// never stop. Each check returns an empty string when the property holds, otherwise a sentence.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/cp1250.hpp"
#include "evaluation/inter_sol.hpp"
#include "forms/header_entry.hpp"
#include "forms/inter_sol_entry.hpp"
#include "forms/number_entry.hpp"
#include "forms/spot_entry.hpp"
#include "forms/yearbook_entry.hpp"

namespace macularium::fuzz {

// The input as field texts, one a line, padded with empty fields to the count asked for.
inline std::vector<std::string> fieldTexts(std::span<const std::uint8_t> bytes, std::size_t count) {
    // Starting with one empty field keeps back() valid for empty input and for a leading line
    // break.
    std::vector<std::string> fields(1);
    for (const std::uint8_t byte : bytes) {
        if (byte == '\n') {
            fields.emplace_back();
        } else {
            fields.back().push_back(static_cast<char>(byte));
        }
    }
    // Taking the larger size only ever pads: lines beyond the count stay in the vector, and the
    // checks ignore them.
    fields.resize(std::max(fields.size(), count));
    return fields;
}

// Counts the bytes that do not continue a UTF-8 sequence, so C3 A9 is one character. Invalid text
// gets a count too, without an error.
inline std::size_t characters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return n;
}

inline std::string checkNumberEntry(std::span<const std::uint8_t> bytes) {
    const std::string text(bytes.begin(), bytes.end());
    const DecimalEntry entry = parseDecimal(text);
    if (entry.value && (!std::isfinite(*entry.value) || entry.errorPosition != 0)) {
        return "a decimal entry gave a value that is not finite, or a value and an error";
    }
    // Error positions count characters from 1 and may be one past the end, where text is missing.
    // The text ends at its first NUL: for "12", NUL, "34" the positions 1 to 3 are accepted.
    const std::size_t untilNul = characters(std::string_view(text).substr(0, text.find('\0')));
    if (!entry.value && (entry.errorPosition < 1 || entry.errorPosition > untilNul + 1)) {
        return "a decimal entry's error position lies outside the text";
    }
    const std::string_view field = firstCharacters(text, fieldLength);
    if (characters(field) > fieldLength ||
        std::string_view(text).substr(0, field.size()) != field) {
        return "a field is not the first 19 characters of its text";
    }
    // Rounding to six bytes may change the typed number once, but converting the result again must
    // give the same real.
    if (const auto real = readReal48Field(text);
        real && Real48::fromDouble(real->toDouble()) != real) {
        return "a six-byte field does not hold its own value";
    }
    // A 16-bit word can be written signed or unsigned, and both must parse to it: 40000 and -25536
    // are the same word.
    if (const auto word = parseInteger(text)) {
        const auto signedValue = static_cast<std::int16_t>(*word);
        if (parseInteger(std::to_string(signedValue)) != word ||
            parseInteger(std::to_string(*word)) != word) {
            return "an integer entry is not the word its value is written as";
        }
    }
    return "";
}

// True for an accepted entry as well, so a caller still has to check the ranges of the values
// itself.
template <typename Values>
bool refusedOneOf(const std::variant<Values, InvalidField>& result, std::span<const int> ids) {
    if (!std::holds_alternative<InvalidField>(result)) {
        return true;
    }
    return std::ranges::find(ids, std::get<InvalidField>(result).id) != ids.end();
}

inline std::string checkSpotRule(const std::vector<std::string>& f, std::uint8_t selector) {
    // The starting radii cover an ordinary length, zero, a negative one and one so small that
    // dividing by it gives huge numbers. First byte 20 selects this dialog with selector 5, and 5
    // % 4 picks radius 0.
    static constexpr std::array<double, 4> radii = {12.5, 0.0, -3.0, 1e-30};
    SpotGroup stored;
    stored.q = *Real48::fromDouble(0.7);
    stored.vz = *Real48::fromDouble(0.5);
    stored.spots = 3;
    const SpotDialogValues initial =
        spotDialogValuesOf(stored, *Real48::fromDouble(radii[selector % radii.size()]));
    // The shown texts come from the same initial values the reader gets, so input that repeats one
    // of them reaches the branch that keeps the stored value.
    const SpotFieldTexts shown = spotFieldTexts(initial);
    const SpotFieldTexts typed{f[0], f[1], f[2], f[3], f[4]};
    const auto result = readSpotFields(typed, shown, initial);
    static constexpr std::array<int, 5> ids = {103, 104, 105, 106, 107};
    if (!refusedOneOf(result, ids)) {
        return "the spot dialog refused a field it does not have";
    }
    if (const auto* input = std::get_if<GroupInput>(&result)) {
        const double q = input->q.toDouble();
        const double vz = input->vz.toDouble();
        // 360 degrees is 2 pi, and the small slack absorbs rounding in the conversion to a
        // six-byte real. VZ has no slack: it must be a fraction from 0 to 1 exactly.
        if (std::fabs(q) > 2 * std::numbers::pi + 1e-9 || vz < 0.0 || vz > 1.0 ||
            input->spots < 1 || input->centralSpots < 0 || input->centralSpots > input->spots ||
            input->number > 255) {
            return "the spot dialog accepted a value out of its range";
        }
    }
    return "";
}

inline std::string checkHeaderRule(const std::vector<std::string>& f, std::uint8_t selector) {
    Observation obs;
    obs.date = {12, 1997, 3};
    // The remainders by 4 and by 3 vary independently, so a negative hour occurs both with and
    // without the 1 in the third member.
    obs.time = {static_cast<std::int16_t>(selector % 4 == 0 ? -1 : 9), 30,
                static_cast<std::int8_t>(selector % 3 == 0 ? 1 : 0), 0};
    const HeaderFieldTexts shown = headerFieldTexts(obs);
    // The first list index runs from -1 to 12, one step past each end of the valid months 0 to 11.
    // First byte 53 gives selector 13, hence index 12 here and 0 in the second list.
    HeaderFieldTexts typed{f[0], static_cast<int>(selector % 14) - 1, f[1], f[2], f[3],
                           f[4], static_cast<int>(selector / 16 % 4), f[5], f[6], f[7]};
    const auto result = readHeaderFields(typed, shown, obs);
    static constexpr std::array<int, 10> ids = {200, 201, 202, 203, 204, 205, 206, 207, 230, 231};
    if (!refusedOneOf(result, ids)) {
        return "the date dialog refused a field it does not have";
    }
    if (const auto* entry = std::get_if<HeaderEntry>(&result)) {
        const auto conditionsOk = [](std::uint8_t c) { return (c >= 1 && c <= 5) || c == 255; };
        // An accepted observer name must survive the way to UTF-8 and back byte for byte; back is
        // tested for a value before it is dereferenced below.
        const auto back = encodeCp1250(entry->observer.toUtf8());
        if (entry->date.day < 1 || entry->date.day > 31 || entry->date.month > 11 ||
            entry->time.hour < -2 || entry->time.hour > 23 || !(entry->radius.toDouble() > 0.0) ||
            !conditionsOk(entry->sidcConditions) || !conditionsOk(entry->ispConditions) ||
            entry->time.zoneOffset != 0 || entry->time.summerTime != 0 || !back ||
            !std::ranges::equal(*back, entry->observer.cp1250())) {
            return "the date dialog accepted a value out of its range";
        }
    }
    return "";
}

inline std::string checkYearbookRule(const std::vector<std::string>& f) {
    const auto result = readYearbookFields({f[0], f[1], f[2], f[3], f[4], f[5]});
    if (!refusedOneOf(result, yearbookFieldIds)) {
        return "the yearbook dialog refused a field it does not have";
    }
    if (const auto* values = std::get_if<YearbookValues>(&result)) {
        // The limit is computed apart from the reader's own conversion, so a typed 7.3 may differ
        // in the last bits; the relative slack allows for that.
        const double limit = 7.3 * std::numbers::pi / 180.0 * (1 + 1e-12);
        for (const SolarOrientation& o : {values->dayStart, values->nextDay}) {
            if (!std::isfinite(o.l0) || !std::isfinite(o.p) || std::fabs(o.b0) > limit) {
                return "the yearbook dialog accepted a value out of its range";
            }
        }
    }
    return "";
}

inline std::string checkInterSolRule(const std::vector<std::string>& f) {
    const auto result = readInterSolFields({f[0], f[1], f[2], f[3], f[4], f[5]});
    if (!refusedOneOf(result, interSolFieldIds)) {
        return "the Inter-Sol dialog refused a field it does not have";
    }
    if (const auto* c = std::get_if<InterSolCounts>(&result)) {
        // The five counts are checked only from below, whereas the conditions are also bounded
        // above, by 5.
        if (c->gr < 0 || c->grfp < 0 || c->grf < 0 || c->efp < 0 || c->ef < 0 ||
            c->conditions < 1 || c->conditions > 5) {
            return "the Inter-Sol dialog accepted a value out of its range";
        }
    }
    return "";
}

// The first byte picks the dialog and its starting state, the rest are the field texts.
inline std::string checkDialogRules(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return "";
    }
    const std::uint8_t selector = bytes[0];
    // Eight is the most fields a check indexes, in the header dialog; the others use five or six.
    // A smaller count would let short input be read past the end.
    const std::vector<std::string> fields = fieldTexts(bytes.subspan(1), 8);
    // The remainder picks the dialog and the quotient, 0 to 63, becomes the starting state, so the
    // two choices do not affect each other.
    switch (selector % 4) {
        case 0:
            return checkSpotRule(fields, static_cast<std::uint8_t>(selector / 4));
        case 1:
            return checkHeaderRule(fields, static_cast<std::uint8_t>(selector / 4));
        case 2:
            return checkYearbookRule(fields);
        default:
            return checkInterSolRule(fields);
    }
}

}  // namespace macularium::fuzz
