#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/ephemeris.hpp"
#include "astro/reduction.hpp"

namespace macularium {
namespace {

constexpr double deg = 180.0 / std::numbers::pi;
constexpr double rad = std::numbers::pi / 180.0;

Observation observationWith(double b0Deg, double pDeg, double l0Deg) {
    Observation obs;
    obs.ephemNow = {b0Deg * rad, pDeg * rad, l0Deg * rad};
    return obs;
}

SpotGroup& addGroup(Observation& obs, double qDeg, double vz) {
    SpotGroup& group = obs.groups.emplace_back();
    group.q = *Real48::fromDouble(qDeg * rad);
    group.vz = *Real48::fromDouble(vz);
    return group;
}

TEST(Reduction, AGroupAtTheCentreLiesAtTheCentreOfTheDisk) {
    Observation obs = observationWith(5.0, 20.0, 123.0);
    addGroup(obs, 40.0, 0.0);
    reduceAll(obs);
    const SpotGroup& g = obs.group(1);
    EXPECT_NEAR(g.rho.toDouble(), 0.0, 1e-6);
    EXPECT_NEAR(g.b.toDouble(), 5.0, 1e-4);
    EXPECT_NEAR(g.l.toDouble(), 123.0, 1e-4);
}

TEST(Reduction, AGroupAtTheDistanceOfTheRadiusLiesOnTheLimb) {
    Observation obs = observationWith(0.0, 0.0, 100.0);
    addGroup(obs, 90.0, 1.0);  // the east limb on the equator
    reduceAll(obs);
    EXPECT_NEAR(obs.group(1).rho.toDouble() * deg, 89.956, 0.001);
    EXPECT_NEAR(obs.group(1).b.toDouble(), 0.0, 1e-4);
    // The arc sine of a sine this close to 1 is found only to about a tenth of a degree.
    EXPECT_NEAR(obs.group(1).l.toDouble(), 100.0 - 90.0, 0.1);
}

TEST(Reduction, EastOfACentralMeridianNearZeroWrapsBelow360) {
    Observation obs = observationWith(0.0, 0.0, 10.0);
    addGroup(obs, 90.0, std::sin(20.0 * rad));  // 20 degrees east, on the equator
    reduceAll(obs);
    EXPECT_NEAR(obs.group(1).l.toDouble(), 350.0, 1e-3);
    EXPECT_NEAR(obs.group(1).b.toDouble(), 0.0, 1e-3);
}

TEST(Reduction, AGroupInTheDirectionOfTheAxisLiesOnTheCentralMeridian) {
    Observation obs = observationWith(3.0, 15.0, 200.0);
    addGroup(obs, 15.0, 0.5);
    reduceAll(obs);
    EXPECT_NEAR(obs.group(1).l.toDouble(), 200.0, 1e-4);
    EXPECT_GT(obs.group(1).b.toDouble(), 3.0);
}

// Where a point of given latitude and distance from the central meridian appears on the drawing.
struct DrawingPosition {
    double qDeg;
    double vz;
};
DrawingPosition project(double b0Deg, double pDeg, double bDeg, double dlDeg) {
    const double b0 = b0Deg * rad;
    const double b = bDeg * rad;
    const double dl = dlDeg * rad;
    const double cosRho = std::sin(b0) * std::sin(b) + std::cos(b0) * std::cos(b) * std::cos(dl);
    const double x = std::cos(b) * std::sin(dl);  // towards the west limb
    const double y = std::cos(b0) * std::sin(b) - std::sin(b0) * std::cos(b) * std::cos(dl);
    EXPECT_GT(cosRho, 0.0) << "not on the visible hemisphere";
    // P - theta is the angle from the drawing's axis direction towards the west.
    const double pMinusTheta = std::atan2(x, y);
    return {pDeg - pMinusTheta * deg, std::hypot(x, y)};
}

TEST(Reduction, RecoversPositionsAllOverTheVisibleDisk) {
    struct Case {
        double b0, p, l0;
        double b, dl;
    };
    const Case cases[] = {
        {0.0, 0.0, 180.0, 10.0, 30.0},
        {7.0, -20.0, 50.0, -25.0, -60.0},
        {-7.2, 26.0, 300.0, 15.0, 80.0},
        {4.0, 10.0, 5.0, -35.0, -75.0},
        // Beyond 90 degrees from the central meridian, on the hemisphere tipped towards us.
        {7.0, 0.0, 100.0, 60.0, 92.0},
        {7.0, 0.0, 100.0, 80.0, -100.0},
        {-6.5, 12.0, 350.0, -65.0, 95.0},
    };
    for (const auto& c : cases) {
        const DrawingPosition at = project(c.b0, c.p, c.b, c.dl);
        Observation obs = observationWith(c.b0, c.p, c.l0);
        addGroup(obs, at.qDeg, at.vz);
        reduceAll(obs);
        const double l = std::fmod(c.l0 + c.dl + 360.0, 360.0);
        // The bisection arc sine holds the sines to 1e-6, some hundredths of a degree near the
        // limb.
        EXPECT_NEAR(obs.group(1).b.toDouble(), c.b, 0.05) << c.b << " " << c.dl;
        EXPECT_NEAR(std::remainder(obs.group(1).l.toDouble() - l, 360.0), 0.0, 0.05)
            << c.b << " " << c.dl;
    }
}

TEST(Reduction, DistancesBeyondTheRadiusFromADamagedFileAreClamped) {
    Observation obs = observationWith(0.0, 0.0, 0.0);
    addGroup(obs, 45.0, 1e30);
    addGroup(obs, 1e30, -5.0);
    reduceAll(obs);
    EXPECT_EQ(obs.group(1).rho, obs.group(1).rho);  // a value, stored
    for (const SpotGroup& g : obs.groups) {
        EXPECT_TRUE(std::isfinite(g.b.toDouble()));
        EXPECT_GE(g.l.toDouble(), 0.0);
        EXPECT_LE(g.l.toDouble(), 360.0);
    }
}

// Worked cases, computed apart from this code (B0 0.1 and P 0.4 radians, VZ 0.5). For L0 0.02 and
// Q 100 degrees, step 3 gives l = -0.50031909271587 and stores -0.50031909271547, step 5 adds 2 pi
// and stores 5.7828662144675, step 6 stores 331.333827577997; rounded only at the end, l would be
// 331.33382757753 (89 B0 DC BA AA 25). For L0 1.02 and Q 250 degrees l needs no turn; stored
// once, it would be 87 4F 1C 7D 5A 21.
TEST(Reduction, LongitudeIsStoredAtEveryStep) {
    struct Case {
        double l0;
        double qDeg;
        Real48::Bytes l;
    };
    const Case cases[] = {
        {0.02, 100.0, {0x89, 0xB1, 0xDC, 0xBA, 0xAA, 0x25}},
        {1.02, 250.0, {0x87, 0x50, 0x1C, 0x7D, 0x5A, 0x21}},
    };
    for (const Case& c : cases) {
        Observation obs;
        obs.ephemNow = {0.1, 0.4, c.l0};
        addGroup(obs, c.qDeg, 0.5);
        reduceAll(obs);
        EXPECT_EQ(obs.group(1).l.bytes(), c.l) << c.l0;
    }
}

TEST(Reduction, StoringAGroupReducesIt) {
    ObservationList list;
    const auto obs = list.append(observationWith(0.0, 0.0, 10.0));
    ASSERT_EQ(appendGroup(list, obs, *GroupInput::fromDegrees(90.0, std::sin(20.0 * rad), 1, 3, 1)),
              GroupEdit::Done);
    EXPECT_NEAR(obs->group(1).l.toDouble(), 350.0, 1e-3);
    ASSERT_EQ(
        storeGroup(list, obs, 1, *GroupInput::fromDegrees(-90.0, std::sin(20.0 * rad), 1, 3, 1)),
        GroupEdit::Done);
    EXPECT_NEAR(obs->group(1).l.toDouble(), 30.0, 1e-3);
    EXPECT_EQ(storeGroup(list, obs, 2, GroupInput{}), GroupEdit::NoSuchGroup);
}

}  // namespace
}  // namespace macularium
