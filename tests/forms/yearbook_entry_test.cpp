/*
 * Checks the yearbook fields in both directions: numbers in degrees become ten-character texts,
 * and six texts become either angles in radians or the id of a refused field. The last test joins
 * the two by sending a computed observation's values out as texts and back in, so writer and
 * reader must agree on order, unit and precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "astro/load.hpp"
#include "forms/yearbook_entry.hpp"

namespace macularium {
namespace {

constexpr double deg = 180.0 / std::numbers::pi;
constexpr double rad = std::numbers::pi / 180.0;

using Texts = std::array<std::string_view, 6>;

// The sign and the point count among the ten characters, so the decimals left depend on the value:
// 238.6483232 keeps six, -0.5 seven and 0.0 eight.
TEST(Yearbook, ShowsTenCharactersOfTenDecimals) {
    EXPECT_EQ(yearbookText(238.6483232), "238.648323");
    EXPECT_EQ(yearbookText(5.98772), "5.98772000");
    EXPECT_EQ(yearbookText(-0.5), "-0.5000000");
    EXPECT_EQ(yearbookText(0.0), "0.00000000");
}

TEST(Yearbook, ReadsTheSixFieldsInTheirOrder) {
    // The decimal comma of the first text is read like the point in the others.
    const auto values = readYearbookFields({"238,648323", "5.98", "26.33", "225.4", "6", "26"});
    ASSERT_TRUE(std::holds_alternative<YearbookValues>(values));
    const auto& v = std::get<YearbookValues>(values);
    EXPECT_DOUBLE_EQ(v.dayStart.l0, 238.648323 * rad);
    EXPECT_DOUBLE_EQ(v.dayStart.b0, 5.98 * rad);
    EXPECT_DOUBLE_EQ(v.dayStart.p, 26.33 * rad);
    EXPECT_DOUBLE_EQ(v.nextDay.l0, 225.4 * rad);
    EXPECT_DOUBLE_EQ(v.nextDay.b0, 6.0 * rad);
    EXPECT_DOUBLE_EQ(v.nextDay.p, 26.0 * rad);
}

TEST(Yearbook, RefusesTheFirstInvalidField) {
    struct Case {
        Texts texts;
        int field;
    };
    // The ids follow the fields but jump from 302 to 305 after the third. The second and fifth
    // values may reach 7.3 either way, bounds included. The fifth case has two invalid texts, "1 "
    // and -7.4, and the earlier field, 305, is reported. 1e400 is beyond the range of a double.
    const Case cases[] = {
        {{"", "1", "1", "1", "1", "1"}, 300},
        {{"1", "7.31", "1", "1", "1", "1"}, 301},
        {{"1", "1", "x", "1", "1", "1"}, 302},
        {{"1", "1", "1", "1", "-7.4", "1"}, 306},
        {{"1", "1", "1", "1 ", "-7.4", "1"}, 305},
        {{"1", "1", "1", "1", "1", "1e400"}, 307},
        {{"1", "7.3", "1e300", "1", "-7.3", "-1000"}, 0},  // valid: P and L have no range
    };
    for (const auto& c : cases) {
        const auto result = readYearbookFields(c.texts);
        if (c.field == 0) {
            EXPECT_TRUE(std::holds_alternative<YearbookValues>(result));
        } else {
            ASSERT_TRUE(std::holds_alternative<InvalidField>(result)) << c.field;
            EXPECT_EQ(std::get<InvalidField>(result).id, c.field);
        }
    }
}

TEST(Yearbook, ConfirmingTheShownValuesKeepsThemWithinTheCut) {
    Observation obs;
    obs.date = {12, 1997, 3};
    obs.time = {9, 30, 0, 0};
    recomputeObservation(obs);
    const std::array<double, 6> shown = {obs.ephemDay0.l0, obs.ephemDay0.b0, obs.ephemDay0.p,
                                         obs.ephemDay1.l0, obs.ephemDay1.b0, obs.ephemDay1.p};
    std::array<std::string, 6> texts;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        texts[i] = yearbookText(shown[i] * deg);
    }
    const auto read =
        readYearbookFields({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
    ASSERT_TRUE(std::holds_alternative<YearbookValues>(read));
    const auto& v = std::get<YearbookValues>(read);
    const std::array<double, 6> back = {v.dayStart.l0, v.dayStart.b0, v.dayStart.p,
                                        v.nextDay.l0,  v.nextDay.b0,  v.nextDay.p};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // With three digits before the point six decimals remain, so cutting the rest loses less
        // than 1e-6 degrees.
        EXPECT_NEAR(back[i] * deg, shown[i] * deg, 1e-6) << i;
    }
}

}  // namespace
}  // namespace macularium
