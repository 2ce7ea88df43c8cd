#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "astro/heliographic_grid.hpp"
#include "astro/reduction.hpp"

namespace macularium {
namespace {

constexpr double rad = std::numbers::pi / 180.0;

struct Orientation {
    double b0;
    double p;
    double l0;
};

SolarOrientation radians(const Orientation& o) {
    return {o.b0 * rad, o.p * rad, o.l0 * rad};
}

// The day's orientations the grid is drawn for: both signs of B0 and P, L0 near the wrap, and
// 13 October 1992.
const Orientation orientations[] = {
    {0.0, 0.0, 100.0},    {7.25, 0.0, 5.0},       {7.25, -26.0, 200.0},
    {-7.25, 26.0, 355.0}, {5.988, 26.33, 238.65},
};

// Heliographic b and l - L0 (degrees) of a point of the visible hemisphere drawn at (x, y),
// worked out afresh from the sphere seen from afar.
struct Heliographic {
    double b;
    double fromMeridian;
};
Heliographic heliographicOf(const Orientation& o, DiskPoint point) {
    const double p = o.p * rad;
    const double b0 = o.b0 * rad;
    const double north = point.x * std::sin(p) + point.y * std::cos(p);
    const double east = point.x * std::cos(p) - point.y * std::sin(p);
    const double towards = std::sqrt(std::max(0.0, 1.0 - point.x * point.x - point.y * point.y));
    const double sinB = north * std::cos(b0) + towards * std::sin(b0);
    const double fromMeridian =
        std::atan2(-east, towards * std::cos(b0) - north * std::sin(b0)) / rad;
    return {std::asin(std::clamp(sinB, -1.0, 1.0)) / rad, fromMeridian};
}

double turnDifference(double a, double b) {
    return std::remainder(a - b, 360.0);
}

TEST(HeliographicGrid, TheInverseLeadsAReducedGroupBackToWhereItWasMeasured) {
    // Position angle (degrees) and distance: the centre, across the disk, close to the limb on
    // both sides, and just beyond the pole tipped towards us (past 90 degrees from the meridian).
    const std::pair<double, double> measured[] = {
        {0.0, 0.0},    {40.0, 0.3},   {120.0, 0.7}, {200.0, 0.95},
        {300.0, 0.99}, {10.0, 0.999}, {260.0, 1.0}, {0.0, 0.995},
    };
    for (const Orientation& o : orientations) {
        for (const auto& [qDegrees, vz] : measured) {
            Observation obs;
            obs.ephemNow = radians(o);
            SpotGroup& group = obs.groups.emplace_back();
            group.q = *Real48::fromDouble((qDegrees + o.p) * rad);
            group.vz = *Real48::fromDouble(vz);
            reduceGroup(obs, 1);
            const auto position =
                drawingPositionOf(obs.ephemNow, group.b.toDouble(), group.l.toDouble());
            ASSERT_TRUE(position) << qDegrees << " " << vz;
            const DiskPoint back = diskPointOf(*position);
            const double q = group.q.toDouble();
            // 2e-5 of R is 0.0025 mm on a protocol of 12.5 cm.
            EXPECT_NEAR(back.x, std::sin(q) * vz, 2e-5) << o.b0 << " " << o.p << " " << qDegrees;
            EXPECT_NEAR(back.y, std::cos(q) * vz, 2e-5) << o.b0 << " " << o.p << " " << qDegrees;
        }
    }
}

TEST(HeliographicGrid, APointOnTheFarHemisphereHasNoPlaceOnTheDrawing) {
    const SolarOrientation tipped = radians({7.25, 10.0, 30.0});
    EXPECT_FALSE(drawingPositionOf(tipped, 0.0, 210.0));
    EXPECT_FALSE(drawingPositionOf(tipped, -85.0, 30.0 + 150.0));
    // Beyond the north pole, which B0 > 0 turns towards us, the far meridian is still in sight.
    EXPECT_TRUE(drawingPositionOf(tipped, 85.0, 210.0));
    EXPECT_TRUE(drawingPositionOf(tipped, -7.0, 30.0));
}

TEST(HeliographicGrid, EveryPointOfAGridLineLiesAtItsOwnLatitudeOrLongitude) {
    for (const Orientation& o : orientations) {
        const std::vector<GridLine> grid = heliographicGrid(radians(o));
        std::set<long> parallels;
        std::set<long> meridians;
        for (const GridLine& line : grid) {
            const bool parallel = line.kind == GridLine::Kind::Parallel;
            (parallel ? parallels : meridians).insert(std::lround(line.degrees * 1000.0));
            for (const auto& piece : line.pieces) {
                ASSERT_GE(piece.size(), 2u);
                for (const DiskPoint& point : piece) {
                    const double r = std::hypot(point.x, point.y);
                    ASSERT_LE(r, 1.0 + 1e-12);
                    if (r > 0.95) {
                        continue;  // near the limb the depth is too steep to tell degrees apart
                    }
                    const Heliographic at = heliographicOf(o, point);
                    if (parallel) {
                        EXPECT_NEAR(at.b, line.degrees, 1e-6) << o.b0 << " " << o.p;
                    } else if (std::abs(at.b) < 89.0) {
                        EXPECT_NEAR(turnDifference(at.fromMeridian + o.l0, line.degrees), 0.0, 1e-6)
                            << o.b0 << " " << o.p << " " << line.degrees;
                    }
                }
            }
            // A piece that stops short of running on ends on the limb.
            for (const auto& piece : line.pieces) {
                const DiskPoint first = piece.front();
                const DiskPoint last = piece.back();
                const bool closed = std::hypot(first.x - last.x, first.y - last.y) < 1e-9;
                if (!closed && parallel) {
                    EXPECT_NEAR(std::hypot(first.x, first.y), 1.0, 1e-9);
                    EXPECT_NEAR(std::hypot(last.x, last.y), 1.0, 1e-9);
                }
            }
        }
        EXPECT_EQ(parallels.size(), 17u) << o.b0;
        // With the equator edge-on, only the meridians less than 90 degrees from L0 are seen;
        // tipped by B0, every meridian shows near the pole turned towards us.
        EXPECT_EQ(meridians.size(), o.b0 == 0.0 ? 17u : 36u) << o.b0;
        EXPECT_TRUE(meridians.contains(std::lround(o.l0 * 1000.0)));
    }
}

TEST(HeliographicGrid, AMeridianReachesFromLimbOrPoleToLimbOrPole) {
    const Orientation o{7.25, -26.0, 200.0};
    const SolarOrientation so = radians(o);
    const DiskPoint northPole = diskPointOf(*drawingPositionOf(so, 90.0, 0.0));
    for (const double l : {200.0, 230.0, 290.0, 20.0}) {
        const GridLine line = meridianOf(so, l);
        ASSERT_EQ(line.pieces.size(), 1u) << l;
        const auto& piece = line.pieces.front();
        EXPECT_NEAR(std::hypot(piece.front().x, piece.front().y), 1.0, 1e-9) << l;
        EXPECT_NEAR(piece.back().x, northPole.x, 1e-12) << l;
        EXPECT_NEAR(piece.back().y, northPole.y, 1e-12) << l;
    }
}

}  // namespace
}  // namespace macularium
