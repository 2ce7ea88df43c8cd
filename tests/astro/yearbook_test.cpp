/*
 * Checks the path of yearbook values from text to an observation. Angles in degrees are shown as
 * text, six fields are read back into radians for the day's start and the next day, and
 * interpolation between the two sets gives the orientation at the observing time, with which the
 * groups are reduced. The cases concentrate on cut digits, refused fields and longitudes near
 * 0/360.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "astro/ephemeris.hpp"
#include "astro/yearbook.hpp"

namespace macularium {
namespace {

constexpr double deg = 180.0 / std::numbers::pi;
constexpr double rad = std::numbers::pi / 180.0;

using Texts = std::array<std::string_view, 6>;

// The width is fixed, not the number of decimals: 238.6483232 keeps six of them, 5.98772 keeps
// eight, and a minus sign takes one of the ten places.
TEST(Yearbook, ShowsTenCharactersOfTenDecimals) {
    EXPECT_EQ(yearbookText(238.6483232), "238.648323");
    EXPECT_EQ(yearbookText(5.98772), "5.98772000");
    EXPECT_EQ(yearbookText(-0.5), "-0.5000000");
    EXPECT_EQ(yearbookText(0.0), "0.00000000");
}

// Each day is given as L0, B0, P, while the orientations in this file are built as B0, P, L0. A
// decimal comma is read like a point.
TEST(Yearbook, ReadsTheSixFieldsInTheirOrder) {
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
        // The id expected in the refusal, or 0 where all six texts are valid. Ids run 300 to 302
        // for the first day and 305 to 307 for the next, so they can't be computed as 300 plus the
        // index.
        int field;
    };
    // B0 may reach 7.3 either way, bounds included. In the fifth row both the trailing blank (305)
    // and -7.4 (306) are invalid, and the earlier one is reported. 1e400 is refused because it
    // overflows a double, while 1e300 passes.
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

// A longitude with three digits before the point keeps six decimals, so the cut loses less than
// 1e-6 degrees, which sets the tolerance below.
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
        EXPECT_NEAR(back[i] * deg, shown[i] * deg, 1e-6) << i;
    }
}

TEST(Yearbook, InterpolatesToTheObservingInstant) {
    struct Case {
        std::int16_t hour;
        std::uint16_t minute;
        double l0Start, l0Next, l0Expected;
    };
    // L0 falls by about 13 degrees a day, so 5.0 to 351.8 means a step of -13.2, not +346.8: at
    // noon 5.0 - 6.6 = -1.6, which becomes 358.4. Hour -1 with minute 30 gives -30 minutes, t =
    // -1/48, and 238 + 12/48 = 238.25.
    const Case cases[] = {
        {12, 0, 238.0, 225.0, 231.5},  // t = 0.5: the mean
        {0, 0, 238.0, 225.0, 238.0},
        {-1, 30, 238.0, 226.0, 238.25},  // 23:30 UT the day before: t < 0
        {12, 0, 5.0, 351.8, 358.4},      // across 0/360 the short way
        {18, 0, 5.0, 351.8, 355.1},
        {6, 0, 358.0, 345.0, 354.75},
    };
    for (const auto& c : cases) {
        Observation obs;
        obs.time = {c.hour, c.minute, 0, 0};
        obs.julianDate = 1.0;
        obs.rotation = 7;
        SpotGroup& g = obs.groups.emplace_back();
        // A group at the centre of the disk has the longitude of the central meridian, so its l
        // must follow the interpolated L0.
        g.vz = *Real48::fromDouble(0.0);
        interpolateYearbook(obs, {2.0 * rad, 20.0 * rad, c.l0Start * rad},
                            {4.0 * rad, 22.0 * rad, c.l0Next * rad});
        const double t = (c.hour * 60 + c.minute) / 1440.0;
        EXPECT_NEAR(obs.ephemNow.l0 * deg, c.l0Expected, 1e-9) << c.l0Start << " " << t;
        EXPECT_NEAR(obs.ephemNow.b0 * deg, 2.0 + 2.0 * t, 1e-9);
        EXPECT_NEAR(obs.ephemNow.p * deg, 20.0 + 2.0 * t, 1e-9);
        EXPECT_EQ(obs.ephemDay1.l0, c.l0Next * rad);
        EXPECT_NEAR(obs.group(1).l.toDouble(), c.l0Expected, 1e-4);  // reduced again
        EXPECT_EQ(obs.julianDate, 1.0);
        EXPECT_EQ(obs.rotation, 7);
    }
}

// L0 must lie in the half-open range from 0 to 2 pi. In the first case the short way is about
// -8.9e-16, and a 1440th of it is too small to change 2 pi when added.
TEST(Yearbook, InterpolatedL0StaysBelowAFullTurn) {
    constexpr double turn = 2.0 * std::numbers::pi;
    struct Case {
        std::uint16_t minute;
        double l0Start, l0Next;
    };
    const Case cases[] = {
        {1, 0.0, std::nextafter(turn, 0.0)},  // a hair below 0, which + 2 pi rounds to 2 pi
        {0, 0.0, 350.0 * rad},
        {1, std::nextafter(turn, 0.0), std::nextafter(turn, 0.0)},
    };
    for (const auto& c : cases) {
        Observation obs;
        obs.time = {0, c.minute, 0, 0};
        interpolateYearbook(obs, {0.0, 0.0, c.l0Start}, {0.0, 0.0, c.l0Next});
        EXPECT_GE(obs.ephemNow.l0, 0.0) << c.l0Start << " " << c.l0Next;
        EXPECT_LT(obs.ephemNow.l0, turn) << c.l0Start << " " << c.l0Next;
    }
}

}  // namespace
}  // namespace macularium
