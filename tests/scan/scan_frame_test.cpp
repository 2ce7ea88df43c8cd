#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "astro/reduction.hpp"
#include "scan/scan_frame.hpp"
#include "tests/scan/synthetic_scan.hpp"

namespace macularium::scan {
namespace {

constexpr double degree = std::numbers::pi / 180.0;

GreyImage pixelsOf(const QImage& image) {
    return {image.constBits(), image.width(), image.height(),
            static_cast<std::size_t>(image.bytesPerLine())};
}

// Where a mouse reports a click aimed at a point on a view zoomed to the given number of screen
// pixels per image pixel: the centre of the screen pixel under it.
ImagePoint clickAt(const ImagePoint& aim, double zoom = 1.0) {
    return {(std::floor(aim.x * zoom) + 0.5) / zoom, (std::floor(aim.y * zoom) + 0.5) / zoom};
}

double angleApart(double a, double b) {
    return std::abs(std::remainder(a - b, 2.0 * std::numbers::pi));
}

// Scans turned and mirrored; the limb as fitted, the north as set by its mark.
struct Placement {
    double north;
    bool mirrored;
};

void PrintTo(const Placement& p, std::ostream* out) {
    *out << "north " << p.north << (p.mirrored ? " mirrored" : "");
}

class ClickedPositionTest : public testing::TestWithParam<Placement> {
 protected:
    ScanFrame fittedFrame(const SyntheticScan& scan) {
        const auto fit = fitDisk(pixelsOf(renderSyntheticScan(scan)));
        EXPECT_TRUE(fit.has_value());
        ScanFrame frame{fit ? fit->limb : Ellipse{}, 0.0, scan.frame.mirrored};
        frame.northAngle =
            frame.northAngleTowards(clickAt(scan.frame.imagePointOf(DiskPoint{0.0, 1.08})));
        return frame;
    }
};

TEST_P(ClickedPositionTest, GivesQAndVzOfTheDrawing) {
    SyntheticScan scan;
    scan.frame = {{{812.3, 790.8}, 603.4}, GetParam().north, GetParam().mirrored};
    scan.noise = 10.0;
    const ScanFrame frame = fittedFrame(scan);
    for (const double q : {0.0, 37.0, 90.0, 151.5, 200.0, 270.0, 333.3}) {
        for (const double vz : {0.3, 0.55, 0.8, 0.97}) {
            const DrawingPosition truth{q * degree, vz};
            // Near the centre a whole pixel is a fair part of a degree: the observer zooms in.
            const DrawingPosition measured =
                frame.positionOf(clickAt(scan.frame.imagePointOf(diskPointOf(truth)), 2.0));
            EXPECT_LT(angleApart(measured.positionAngle, truth.positionAngle), 0.2 * degree)
                << "Q " << q << " VZ " << vz;
            EXPECT_NEAR(measured.distance, vz, 0.01) << "Q " << q << " VZ " << vz;
        }
    }
}

TEST_P(ClickedPositionTest, SpotAtKnownLatitudeAndLongitudeComesBack) {
    SyntheticScan scan;
    scan.frame = {{{790.0, 805.5}, 580.0}, GetParam().north, GetParam().mirrored};
    scan.orientation = {-6.5 * degree, 18.0 * degree, 123.0 * degree};
    const ScanFrame frame = fittedFrame(scan);
    Observation obs;
    obs.ephemNow = scan.orientation;
    for (const double b : {-35.0, -12.0, 0.0, 8.0, 27.0}) {
        for (const double fromMeridian : {-55.0, -20.0, 0.0, 30.0, 60.0}) {
            const double l = std::fmod(123.0 + fromMeridian + 360.0, 360.0);
            const auto placed = drawingPositionOf(scan.orientation, b, l);
            ASSERT_TRUE(placed.has_value());
            const DrawingPosition measured =
                frame.positionOf(clickAt(scan.frame.imagePointOf(diskPointOf(*placed))));
            obs.groups.clear();
            SpotGroup group;
            group.q = *Real48::fromDouble(measured.positionAngle);
            group.vz = *Real48::fromDouble(measured.distance);
            obs.groups.push_back(group);
            reduceGroup(obs, 1);
            EXPECT_NEAR(obs.groups[0].b.toDouble(), b, 0.3) << "b " << b << " l " << l;
            EXPECT_LT(std::abs(std::remainder(obs.groups[0].l.toDouble() - l, 360.0)), 0.3)
                << "b " << b << " l " << l;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, ClickedPositionTest,
                         testing::Values(Placement{0.0, false}, Placement{0.7, false},
                                         Placement{-2.2, false}, Placement{0.0, true},
                                         Placement{1.9, true}));

TEST(ScanFrame, MapsBothWaysWithEastOnTheMirroredSide) {
    struct Case {
        double north;
        bool mirrored;
        ImagePoint east;  // where the drawing's east limb point lies
    };
    const Circle limb{{100.0, 200.0}, 50.0};
    for (const Case& c : {Case{0.0, false, {150.0, 200.0}}, Case{0.0, true, {50.0, 200.0}},
                          Case{std::numbers::pi / 2, false, {100.0, 250.0}},
                          Case{std::numbers::pi, true, {150.0, 200.0}}}) {
        const ScanFrame frame{limb, c.north, c.mirrored};
        const ImagePoint east = frame.imagePointOf({1.0, 0.0});
        EXPECT_NEAR(east.x, c.east.x, 1e-9);
        EXPECT_NEAR(east.y, c.east.y, 1e-9);
        const DrawingPosition position = frame.positionOf(c.east);
        EXPECT_NEAR(position.positionAngle, std::numbers::pi / 2, 1e-9);
        EXPECT_NEAR(position.distance, 1.0, 1e-9);
        const DiskPoint back = frame.diskPointOf(frame.imagePointOf({0.3, -0.4}));
        EXPECT_NEAR(back.x, 0.3, 1e-12);
        EXPECT_NEAR(back.y, -0.4, 1e-12);
    }
}

// A scan stretched along a turned axis: the limb maps to the unit circle without a turn of its
// own, and a north mark and a drift line on the scan give the round disk's north.
TEST(ScanFrame, AStretchedLimbScalesAlongItsOwnAxes) {
    const Ellipse limb({400.0, 300.0}, 105.0, 100.0, 0.5);
    const ScanFrame frame{limb, 0.0, false};
    for (const double a : {0.0, 0.5, 1.3, 2.0, 3.9, 5.5}) {
        const ImagePoint on = limb.pointOfUnit({std::cos(a), std::sin(a)});
        EXPECT_NEAR(frame.positionOf(on).distance, 1.0, 1e-12) << a;
        EXPECT_NEAR(limb.distanceOf(on), 0.0, 1e-9) << a;
    }
    // The ends of the axes stay on their own directions.
    const ImagePoint majorEnd = limb.pointOfUnit({std::cos(0.5), std::sin(0.5)});
    EXPECT_NEAR(majorEnd.x, 400.0 + 105.0 * std::cos(0.5), 1e-9);
    EXPECT_NEAR(majorEnd.y, 300.0 + 105.0 * std::sin(0.5), 1e-9);
    const DiskPoint unit = frame.diskPointOf(majorEnd);
    EXPECT_NEAR(std::atan2(-unit.y, unit.x), 0.5, 1e-12);

    const ScanFrame turned{limb, 0.7, true};
    const ImagePoint mark = turned.imagePointOf({0.0, 1.08});
    EXPECT_NEAR(frame.northAngleTowards(mark), 0.7, 1e-12);
    EXPECT_LT(angleApart(frame.northAngleAcross(turned.imagePointOf({-0.9, 0.2}),
                                                turned.imagePointOf({0.9, 0.2})),
                         0.7),
              1e-12);
}

TEST(ScanFrame, NorthFromItsMarkOrFromTheDriftLine) {
    const ScanFrame upright{{{100.0, 100.0}, 50.0}, 0.0, false};
    EXPECT_NEAR(upright.northAngleTowards({100.0, 20.0}), 0.0, 1e-12);
    EXPECT_NEAR(upright.northAngleTowards({180.0, 100.0}), std::numbers::pi / 2, 1e-12);

    struct Case {
        double current;
        ImagePoint from, to;
        double expected;
    };
    for (const Case& c : {
             // A level line: north is up, whichever end was clicked first.
             Case{0.1, {10.0, 50.0}, {90.0, 50.0}, 0.0},
             Case{0.1, {90.0, 50.0}, {10.0, 50.0}, 0.0},
             // Near the current north turned upside down, the other perpendicular.
             Case{3.0, {10.0, 50.0}, {90.0, 50.0}, std::numbers::pi},
             // A line falling to the right by 45 degrees (y down): north turned clockwise 45.
             Case{0.0, {0.0, 0.0}, {10.0, 10.0}, std::numbers::pi / 4},
             Case{1.0, {5.0, 5.0}, {5.0, 5.0}, 1.0},
         }) {
        const ScanFrame frame{upright.limb, c.current, false};
        EXPECT_LT(angleApart(frame.northAngleAcross(c.from, c.to), c.expected), 1e-9);
    }
}

}  // namespace
}  // namespace macularium::scan
