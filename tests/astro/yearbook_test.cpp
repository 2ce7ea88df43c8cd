#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "astro/load.hpp"
#include "astro/yearbook.hpp"

namespace macularium {
namespace {

constexpr double deg = 180.0 / std::numbers::pi;
constexpr double rad = std::numbers::pi / 180.0;

TEST(Yearbook, InterpolatesToTheObservingInstant) {
    struct Case {
        std::int16_t hour;
        std::uint16_t minute;
        double l0Start, l0Next, l0Expected;
    };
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
