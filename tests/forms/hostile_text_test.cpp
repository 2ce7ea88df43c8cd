/*
 * Puts awkward texts into the spot, header, yearbook and Inter-Sol dialogs, one field at a time
 * with the others valid. A reader may accept the text or refuse it, but a refusal must carry the
 * id of the field that holds it. A second test fixes the exact results of the decimal and integer
 * readers that take such texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/inter_sol.hpp"
#include "forms/header_entry.hpp"
#include "forms/inter_sol_entry.hpp"
#include "forms/spot_entry.hpp"
#include "forms/yearbook_entry.hpp"

namespace macularium {
namespace {

// Texts users (or their keyboards) produce that a field must take calmly.
const std::vector<std::string>& hostileTexts() {
    // Built once and returned by reference. The text with a NUL inside needs its length, 3, or the
    // string would end at the NUL; its literal is split because "\02" would be read as a single
    // octal escape.
    static const std::vector<std::string> texts = {
        "",
        "     ",
        "1234567890123456789",   // 19 characters
        "12345678901234567890",  // 20
        std::string(5000, '9'),
        std::string("1\0"
                    "2",
                    3),
        "\t1",
        "1\r\n",
        "\x1b[2J",
        "Жуков",
        "😀",
        "\xff\xfe",
        "1e400",
        "-1e400",
        "-0",
        "nan",
        "inf",
        "-inf",
        "$FFFF",
        "$10000",
        "$",
        "99999999999999999999",
        "1,5.5",
        "0x10",
        "+-1",
        "1e",
        ".",
        "-",
    };
    return texts;
}

// Acceptance passes silently, since whether a text is a value depends on the field: "$FFFF" is an
// integer but not a decimal. Only blaming another field fails here.
template <typename Values>
void expectValuesOrField(const std::variant<Values, InvalidField>& result, int field,
                         const std::string& text) {
    if (const auto* invalid = std::get_if<InvalidField>(&result)) {
        EXPECT_EQ(invalid->id, field) << "text: " << text;
    }
}

// Each hostile text in each field of each dialog, the other fields valid: the dialog takes the
// text as a value or refuses that very field; nothing else happens.
TEST(HostileText, EveryDialogFieldTakesItAsAValueOrRefusesIt) {
    // The radius must be positive, or VZ would be refused whatever its text.
    const SpotDialogValues spot = newSpotDialogValues(0, *Real48::fromDouble(12.5));
    const SpotFieldTexts spotShown = spotFieldTexts(spot);
    Observation obs;
    obs.date = {12, 1997, 3};
    const HeaderFieldTexts headerShown = headerFieldTexts(obs);

    for (const std::string& text : hostileTexts()) {
        // One central spot fits even when the spot count is replaced by a text that reads as 1,
        // such as the one with the NUL. A larger count here could move the blame from field 106 to
        // 107.
        const SpotFieldTexts validSpot{"10", "1", "1", "2", "1"};
        for (int field : {103, 104, 105, 106, 107}) {
            SpotFieldTexts typed = validSpot;
            // The pointers stand in the order of the ids 103 to 107, so id minus 103 picks the
            // member: 105 gives index 2, the number.
            std::string* target[] = {&typed.q, &typed.vz, &typed.number, &typed.spots,
                                     &typed.centralSpots};
            *target[field - 103] = text;
            expectValuesOrField(readSpotFields(typed, spotShown, spot), field, text);
        }
        // The header ids don't follow the order of the members, so each is paired with its member
        // pointer. Month and zone are missing because they are list indexes, not texts.
        const std::vector<std::pair<int, std::string HeaderFieldTexts::*>> headerFields = {
            {201, &HeaderFieldTexts::day},
            {202, &HeaderFieldTexts::year},
            {203, &HeaderFieldTexts::hour},
            {204, &HeaderFieldTexts::minute},
            {230, &HeaderFieldTexts::radius},
            {231, &HeaderFieldTexts::observer},
            {205, &HeaderFieldTexts::sidcConditions},
            {206, &HeaderFieldTexts::ispConditions}};
        for (const auto& [field, member] : headerFields) {
            HeaderFieldTexts typed = headerShown;
            typed.*member = text;
            expectValuesOrField(readHeaderFields(typed, headerShown, obs), field, text);
        }
        for (std::size_t i = 0; i < 6; ++i) {
            std::array<std::string, 6> texts = {"1", "1", "1", "1", "1", "1"};
            texts[i] = text;
            // The views don't own their characters, so they are made after the hostile text is in
            // place; assigning to a string later could leave its view dangling.
            const std::array<std::string_view, 6> views = {texts[0], texts[1], texts[2],
                                                           texts[3], texts[4], texts[5]};
            // The same six texts serve both dialogs, as each has six fields and a table of ids by
            // position.
            expectValuesOrField(readYearbookFields(views), yearbookFieldIds[i], text);
            expectValuesOrField(readInterSolFields(views), interSolFieldIds[i], text);
        }
    }
}

// What the number rules make of them, as the reliability notes list them.
TEST(HostileText, NumberRulesOnHostileTexts) {
    struct Case {
        std::string text;
        std::optional<double> decimal;
        std::optional<std::uint16_t> integer;
    };
    // Only the first 19 characters count, so twenty nines are read as nineteen. That is still far
    // beyond a 16-bit integer, hence a decimal but no integer. Reading stops at a NUL, giving 1.
    // Leading blanks may be skipped, but a tab is not a blank.
    const Case cases[] = {
        {"", std::nullopt, std::nullopt},
        {"     ", std::nullopt, std::nullopt},
        {"1234567890123456789", 1234567890123456789.0, std::nullopt},
        {"12345678901234567890", 1234567890123456789.0, std::nullopt},  // the 20th is not read
        {std::string("1\0"
                     "2",
                     3),
         1.0, 1},
        {"\t1", std::nullopt, std::nullopt},
        {"Жуков", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"-0", -0.0, 0},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"$FFFF", std::nullopt, 0xFFFF},
        {"$10000", std::nullopt, std::nullopt},
        {"99999999999999999999", 9999999999999999999.0, std::nullopt},
        {"1,5.5", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Negative zero equals zero in this comparison, so the sign of "-0" is not checked here.
        EXPECT_EQ(readDecimalField(c.text), c.decimal) << c.text;
        EXPECT_EQ(readIntegerField(c.text), c.integer) << c.text;
    }
}

}  // namespace
}  // namespace macularium
