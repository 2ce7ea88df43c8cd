#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/calendar.hpp"
#include "astro/ephemeris.hpp"
#include "astro/ephemeris_detail.hpp"

namespace macularium {
namespace {

constexpr double deg = 180.0 / std::numbers::pi;

// L0 alone, as orientationAt computes it; the long walks below need only L0.
double l0At(double j) {
    return detail::centralMeridianAt(j, detail::sunLongitudesAt(j)).l0;
}

TEST(Ephemeris, ThirteenthOfOctober1992) {
    const SolarOrientation o = orientationAt(2448908.5);
    EXPECT_NEAR(o.b0 * deg, 5.988, 0.0005);
    EXPECT_NEAR(o.p * deg, 26.33, 0.005);
    EXPECT_NEAR(o.l0 * deg, 238.65, 0.005);
}

TEST(Ephemeris, L0AloneIsTheL0OfTheOrientation) {
    for (double j = 2415020.5; j < 2488070.5; j += 97.3) {
        EXPECT_EQ(l0At(j), orientationAt(j).l0);
    }
}

TEST(Ephemeris, L0AlwaysLiesInOneTurn) {
    for (double j = 2415020.5; j < 2488070.5; j += 3.7) {
        const double l0 = orientationAt(j).l0;
        ASSERT_GE(l0, 0.0) << j;
        ASSERT_LT(l0, 2 * std::numbers::pi) << j;
    }
    const SolarOrientation epoch = orientationAt(2451545.0);  // d = 0
    EXPECT_GE(epoch.l0, 0.0);
    EXPECT_LT(epoch.l0, 2 * std::numbers::pi);
}

TEST(Ephemeris, EtaMovesHalfATurnOnlyBeyond180Degrees) {
    EXPECT_EQ(detail::etaInQuadrant(0.0, 0.0), 0.0);  // exactly 180 degrees apart: unchanged
    EXPECT_EQ(detail::etaInQuadrant(0.0, 0.5), std::numbers::pi);
    EXPECT_EQ(detail::etaInQuadrant(-0.1, 180.0 - 0.1 * deg), -0.1);
}

TEST(Ephemeris, BisectionArcsine) {
    EXPECT_NEAR(bisectionArcsine(0.5), std::numbers::pi / 6, 2e-6);
    EXPECT_NEAR(bisectionArcsine(-0.5), -std::numbers::pi / 6, 2e-6);
    EXPECT_NEAR(bisectionArcsine(0.0), 0.0, 1e-6);
    EXPECT_NEAR(bisectionArcsine(1.0) * deg, 89.956, 0.001);  // stops within 1e-6 of the sine
    EXPECT_EQ(bisectionArcsine(1.5), bisectionArcsine(1.0));  // clamped
    EXPECT_EQ(bisectionArcsine(-7.0), bisectionArcsine(-1.0));
    EXPECT_TRUE(std::isnan(bisectionArcsine(std::nan(""))));
}

// The count as first written: one L0 a day from the reference instant.
class DayByDayRotation {
 public:
    explicit DayByDayRotation(double timeOfDay) : r_(2450846.0 + timeOfDay), previous_(l0At(r_)) {}

    // Steps one day in the given direction and returns the number there.
    std::int16_t step(int direction) {
        const double l0 = l0At(r_);
        if (direction > 0 ? l0 > previous_ : l0 < previous_) {
            number_ = static_cast<std::int16_t>(number_ + direction);
        }
        previous_ = l0;
        const std::int16_t at = number_;
        r_ += direction;
        return at;
    }
    double instant() const { return r_; }

 private:
    double r_;
    double previous_;
    std::int16_t number_ = 1932;
};

TEST(Rotation, ReferenceDayAndOneRotationEitherSide) {
    for (const double t : {0.0, 0.25, 0.5, 0.99}) {
        EXPECT_EQ(rotationNumber(2450846.0 + t), 1932);
        EXPECT_EQ(rotationNumber(2450846.0 + t + 27.3), 1933);
        EXPECT_EQ(rotationNumber(2450846.0 + t - 27.3), 1931);
    }
}

TEST(Rotation, FastCountEqualsTheDayByDayCountFrom1900To2100) {
    const double firstDay = julianDate({1, 1900, 0}, 0);
    const double lastDay = julianDate({31, 2100, 11}, 0);
    for (int i = 0; i < 48; ++i) {
        const double timeOfDay = (i * 30 + i % 7) / 1440.0;  // every half hour, odd minutes too
        for (const int direction : {1, -1}) {
            DayByDayRotation literal(timeOfDay);
            for (;;) {
                const double j = literal.instant();
                if (j < firstDay || j > lastDay + 1) {
                    break;
                }
                ASSERT_EQ(rotationNumber(j), literal.step(direction)) << std::fixed << j;
            }
        }
    }
}

TEST(Rotation, FastCountEqualsTheDayByDayCountOverEveryYearAFileCanHold) {
    const double yearZero = julianDate({1, 0, 0}, 0);
    const double year65535 = julianDate({31, 65535, 11}, 0);
    for (const int direction : {1, -1}) {
        DayByDayRotation literal(0.4);
        for (long long day = 0;; ++day) {
            const double j = literal.instant();
            if (j < yearZero || j > year65535) {
                break;
            }
            const std::int16_t expected = literal.step(direction);
            if (day % 9973 == 0) {
                ASSERT_EQ(rotationNumber(j), expected) << std::fixed << j;
            }
        }
    }
}

TEST(Rotation, RecomputeFillsTheDerivedFields) {
    Observation obs;
    obs.date = {13, 1992, 9};
    obs.time = {12, 0, 0, 0};
    recomputeObservation(obs);
    EXPECT_DOUBLE_EQ(obs.julianDate, 2448909.0);
    EXPECT_EQ(obs.ephemNow, orientationAt(2448909.0));
    EXPECT_EQ(obs.ephemDay0, orientationAt(2448908.5));
    EXPECT_EQ(obs.ephemDay1, orientationAt(2448909.5));
    EXPECT_EQ(obs.rotation, rotationNumber(2448909.0));
}

}  // namespace
}  // namespace macularium
