#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// The bisection as first written, with sin at every halving: the fast one must return the very
// same double for every input.
double plainBisectionArcsine(double e) {
    if (std::isnan(e)) {
        return e;
    }
    e = std::clamp(e, -1.0, 1.0);
    double low = e > 0.0 ? 0.0 : -std::numbers::pi / 2.0;
    double high = e > 0.0 ? std::numbers::pi / 2.0 : 0.0;
    for (;;) {
        const double x = (low + high) / 2.0;
        const double s = std::sin(x);
        if (std::fabs(e - s) <= 1e-6 || x == low || x == high) {
            return x;
        }
        if (s > e) {
            high = x;
        } else {
            low = x;
        }
    }
}

std::vector<double> arcsineInputs() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> inputs = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  1e-6,
                                  -1e-6,
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  0x1p-1030,
                                  -0x1p-1050,
                                  std::nextafter(1.0, 2.0),
                                  std::nextafter(-1.0, -2.0),
                                  1.5,
                                  -7.0,
                                  1e300,
                                  inf,
                                  -inf,
                                  std::nan("")};
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 1'000'000; ++i) {
        inputs.push_back(unit(random));
    }
    // Near the ends, where the slope of sin vanishes.
    double below = 1.0;
    for (int i = 0; i < 20'000; ++i) {
        below = std::nextafter(below, 0.0);
        inputs.push_back(below);
        inputs.push_back(-below);
    }
    for (int i = 0; i < 100'000; ++i) {
        const double depth = std::pow(10.0, -16.0 * std::fabs(unit(random)));
        inputs.push_back(std::copysign(1.0 - depth, unit(random)));
    }
    // Tiny and subnormal values, every power of ten and random mantissas.
    for (int exponent = -1074; exponent <= 0; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        inputs.push_back(power);
        inputs.push_back(-power * (1.0 + std::fabs(unit(random))));
    }
    for (int i = -323; i <= 0; ++i) {
        inputs.push_back(std::pow(10.0, i));
    }
    // Within rounding of the stopping distance from the sine of a midpoint of some halving,
    // where the skipped sines are closest to mattering.
    for (int i = 0; i < 200'000; ++i) {
        const int halvings = 1 + i % 40;
        const double step = std::numbers::pi / 2.0 / std::ldexp(1.0, halvings);
        const double x = step * std::floor(std::fabs(unit(random)) * std::ldexp(1.0, halvings));
        const double offset = 1e-6 * (1.0 + 1e-9 * unit(random)) * (i % 2 == 0 ? 1.0 : -1.0);
        inputs.push_back(std::copysign(std::sin(x) + offset, unit(random)));
        inputs.push_back(std::sin(x) + unit(random) * 1e-15);
    }
    return inputs;
}

TEST(Ephemeris, BisectionArcsineSkipsNoHalvingOfThePlainLoop) {
    std::size_t differing = 0;
    const std::vector<double> inputs = arcsineInputs();
    for (const double e : inputs) {
        const double fast = bisectionArcsine(e);
        const double plain = plainBisectionArcsine(e);
        if (std::bit_cast<std::uint64_t>(fast) != std::bit_cast<std::uint64_t>(plain)) {
            ADD_FAILURE() << std::hexfloat << "e = " << e << ": " << fast << " instead of "
                          << plain;
            if (++differing == 10) {
                break;
            }
        }
    }
    EXPECT_GT(inputs.size(), 1'500'000U);
}

// The count exactly as first written, on its own arithmetic: from r = 2450846.0 + (J - Trunc(J)),
// 1932 there, one L0 a day towards J while r has not passed it. A walk resumes where the last one
// of the same reference and direction stopped when it has not passed the next J, so that a series
// of instants moving away from the reference costs one walk.
class DayByDayRotation {
 public:
    std::int16_t at(double j) {
        const double reference = 2450846.0 + (j - std::trunc(j));
        const int direction = reference <= j ? 1 : -1;
        Walk& walk = walks_[{reference, direction}];
        if (walk.r == 0.0 || (direction > 0 ? walk.r - 1.0 > j : walk.r + 1.0 < j)) {
            walk = Walk{reference, l0At(reference), 1932};
        }
        if (direction > 0) {
            for (; walk.r <= j; walk.r += 1.0) {
                const double l0 = l0At(walk.r);
                walk.number = static_cast<std::int16_t>(walk.number + (l0 > walk.previous ? 1 : 0));
                walk.previous = l0;
            }
        } else {
            for (; walk.r >= j; walk.r -= 1.0) {
                const double l0 = l0At(walk.r);
                walk.number = static_cast<std::int16_t>(walk.number - (l0 < walk.previous ? 1 : 0));
                walk.previous = l0;
            }
        }
        return walk.number;
    }

 private:
    struct Walk {
        double r = 0.0;  // the next day to visit
        double previous = 0.0;
        std::int16_t number = 0;
    };
    std::map<std::pair<double, int>, Walk> walks_;
};

TEST(Rotation, ReferenceDayAndOneRotationEitherSide) {
    for (const double t : {0.0, 0.25, 0.5, 0.99}) {
        EXPECT_EQ(rotationNumber(2450846.0 + t), 1932);
        EXPECT_EQ(rotationNumber(2450846.0 + t + 27.3), 1933);
        EXPECT_EQ(rotationNumber(2450846.0 + t - 27.3), 1931);
    }
}

struct Instant {
    CalendarDate date;
    std::int16_t minutes;
};

double julianDateOf(const Instant& instant) {
    return julianDate(instant.date, instant.minutes);
}

// Instants where the count once went wrong, with the day-by-day count: before about the year
// 1030 the reference rounds the time of day below the date's and the walk back stops a day short;
// at very large dates eta takes the wrong quadrant on one day of the walk.
TEST(Rotation, InstantsWhereTheCountOnceDiffered) {
    struct Case {
        Instant instant;
        std::int16_t number;
    };
    const Case cases[] = {
        {{{14, 1, 6}, 1 * 60 + 34}, -24804},     {{{14, 870, 3}, 4 * 60 + 56}, -13170},
        {{{3, 100, 7}, 8 * 60 + 18}, -23477},    {{{12, 41590, 0}, 11 * 60 + 20}, 7820},
        {{{31, 62350, 6}, 18 * 60 + 42}, 23681},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rotationNumber(julianDateOf(c.instant)), c.number) << c.instant.date.year;
    }
}

TEST(Rotation, TheWalkStopsAtTheLastDayThatDoesNotPassTheDate) {
    const double j = julianDateOf({{14, 870, 3}, 4 * 60 + 56});
    const detail::RotationWalk walk = detail::rotationWalk(j);
    EXPECT_EQ(walk.first, 2450846.0 + (j - std::trunc(j)));
    EXPECT_LT(walk.first - std::trunc(walk.first), j - std::trunc(j));  // rounded down
    EXPECT_EQ(walk.last, std::trunc(j) + 1.0 + (walk.first - std::trunc(walk.first)));
    const double later = julianDateOf({{12, 41590, 0}, 11 * 60 + 20});
    EXPECT_EQ(detail::rotationWalk(later).last, later);
    EXPECT_EQ(detail::rotationWalk(2450846.25).first, 2450846.25);
    EXPECT_EQ(detail::rotationWalk(2450846.25).last, 2450846.25);
}

// Every day on which lambda - K lies within 1e-4 degrees of a multiple of 90, on one grid of days
// across every year a file can hold, is among the days the count looks at again; so are the
// days on which eta was found in the wrong quadrant.
TEST(Rotation, DaysNearAQuarterAreAllFound) {
    const double first = julianDate({1, 0, 0}, 0) + 0.4;
    const double last = julianDate({31, 65535, 11}, 0) + 0.4;
    const std::vector<double> found = detail::daysNearAQuarter(last, first);
    std::size_t near = 0;
    for (double j = first; j <= last; j += 1.0) {
        const detail::SunLongitudes sun = detail::sunLongitudesAt(j);
        const double fromNode = sun.ecliptic - sun.node;
        if (std::fabs(fromNode - 90.0 * std::nearbyint(fromNode / 90.0)) < 1e-4) {
            ++near;
            ASSERT_NE(std::find(found.begin(), found.end(), j), found.end()) << std::fixed << j;
        }
    }
    EXPECT_GT(near, 20U);
    EXPECT_LT(found.size(), 40 * near);
    // On these days of the walks to 12 January 41590 11:20 and 31 July 62350 18:42, L0 is half a
    // turn off: from the day before it moves by half a turn more or less than its fall of 13.2
    // degrees.
    const std::pair<Instant, double> walks[] = {{{{12, 41590, 0}, 11 * 60 + 20}, 13075911.0},
                                                {{{31, 62350, 6}, 18 * 60 + 42}, 8990795.0}};
    for (const auto& [instant, wholeDay] : walks) {
        const double j = julianDateOf(instant);
        const double day = wholeDay + (j - std::trunc(j));
        const double fall = std::remainder(l0At(day - 1.0) - l0At(day), 2 * std::numbers::pi);
        EXPECT_GT(std::fabs(fall) * deg, 150.0) << std::fixed << day;
        const std::vector<double> around =
            detail::daysNearAQuarter(detail::rotationWalk(j).first, j);
        EXPECT_NE(std::find(around.begin(), around.end(), day), around.end()) << std::fixed << day;
    }
}

// Every day from 1800 to 2200 at one time of day, against the day-by-day count from each date.
class RotationEveryDay : public testing::TestWithParam<std::int16_t> {};

TEST_P(RotationEveryDay, EqualsTheDayByDayCount) {
    const std::int16_t minutes = GetParam();
    DayByDayRotation literal;
    std::vector<double> dates;
    for (CalendarDate date{1, 1800, 0}; date.year <= 2200; nextDay(date)) {
        dates.push_back(julianDate(date, minutes));
    }
    std::sort(dates.begin(), dates.end(), [](double a, double b) {
        return std::fabs(a - 2450846.5) < std::fabs(b - 2450846.5);
    });
    for (const double j : dates) {
        ASSERT_EQ(rotationNumber(j), literal.at(j)) << std::fixed << j;
    }
}

// Every half hour with odd minutes too, and two hours of the evening before.
std::vector<std::int16_t> timesOfDay() {
    std::vector<std::int16_t> minutes = {-60, -119};
    for (int i = 0; i < 48; ++i) {
        minutes.push_back(static_cast<std::int16_t>(i * 30 + i % 7));
    }
    return minutes;
}

INSTANTIATE_TEST_SUITE_P(From1800To2200, RotationEveryDay, testing::ValuesIn(timesOfDay()));

// Instants spread over a span of years at one time of day (the date of each from the year's
// position in the span), against the day-by-day count from each date.
struct SampledYears {
    const char* name;
    std::int16_t minutes;
    unsigned firstYear;
    unsigned lastYear;
    std::vector<CalendarDate> alsoOn;

    friend void PrintTo(const SampledYears& span, std::ostream* out) { *out << span.name; }
};

class RotationSampled : public testing::TestWithParam<SampledYears> {};

TEST_P(RotationSampled, EqualsTheDayByDayCount) {
    const SampledYears& span = GetParam();
    std::vector<double> dates;
    constexpr unsigned samples = 1500;
    for (unsigned i = 0; i <= samples; ++i) {
        const unsigned year = span.firstYear + (span.lastYear - span.firstYear) * i / samples;
        const CalendarDate date{static_cast<std::uint16_t>(1 + i * 11 % 28),
                                static_cast<std::uint16_t>(year),
                                static_cast<std::uint16_t>(i % 12)};
        dates.push_back(julianDate(date, span.minutes));
    }
    for (const CalendarDate& date : span.alsoOn) {
        dates.push_back(julianDate(date, span.minutes));
    }
    std::sort(dates.begin(), dates.end(), [](double a, double b) {
        return std::fabs(a - 2450846.5) < std::fabs(b - 2450846.5);
    });
    DayByDayRotation literal;
    for (const double j : dates) {
        ASSERT_EQ(rotationNumber(j), literal.at(j)) << std::fixed << j;
    }
}

// The time of day is held more coarsely in each doubling of the Julian date, so each span keeps
// to one doubling (years 1030, 6770, 18253 and 41222 begin one) but the first.
INSTANTIATE_TEST_SUITE_P(
    Years0To65535, RotationSampled,
    testing::Values(SampledYears{"Year0At0134", 1 * 60 + 34, 0, 1200, {{14, 1, 6}}},
                    SampledYears{"Year0At0456", 4 * 60 + 56, 0, 1200, {{14, 870, 3}}},
                    SampledYears{"Year0At0818", 8 * 60 + 18, 0, 1200, {{3, 100, 7}}},
                    SampledYears{"Year0At2200TheDayBefore", -120, 0, 1200, {}},
                    SampledYears{"Year1030At0000", 0, 1031, 6769, {}},
                    SampledYears{"Year1030At1842", 18 * 60 + 42, 1031, 6769, {}},
                    SampledYears{"Year6770At0456", 4 * 60 + 56, 6771, 18252, {}},
                    SampledYears{"Year18253At0818", 8 * 60 + 18, 18254, 41221, {}},
                    SampledYears{"Year41222At1120", 11 * 60 + 20, 41223, 65535, {{12, 41590, 0}}},
                    SampledYears{"Year41222At1842", 18 * 60 + 42, 41223, 65535, {{31, 62350, 6}}}),
    [](const testing::TestParamInfo<SampledYears>& span) { return std::string(span.param.name); });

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
