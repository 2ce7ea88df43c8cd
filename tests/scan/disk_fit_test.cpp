#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "scan/disk_fit.hpp"
#include "tests/scan/synthetic_scan.hpp"

namespace macularium::scan {
namespace {

GreyImage pixelsOf(const QImage& image) {
    return {image.constBits(), image.width(), image.height(),
            static_cast<std::size_t>(image.bytesPerLine())};
}

struct FitCase {
    const char* name;
    SyntheticScan scan;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

SyntheticScan scanWith(int width, int height, Circle limb, double north, bool mirrored, double pen,
                       int background, double noise) {
    SyntheticScan s;
    s.width = width;
    s.height = height;
    s.frame = {limb, north, mirrored};
    s.orientation = {0.1, -0.3, 2.0};
    s.limbPen = pen;
    s.background = background;
    s.noise = noise;
    s.spots = {{0.2, 0.3}, {-0.5, -0.1}, {0.7, 0.6}};
    return s;
}

class DiskFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(DiskFitTest, FindsTheLimbWithinHalfAPixel) {
    const SyntheticScan& scan = GetParam().scan;
    const QImage image = renderSyntheticScan(scan);
    const auto fit = fitDisk(pixelsOf(image));
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->circle.centre.x, scan.frame.limb.centre.x, 0.5);
    EXPECT_NEAR(fit->circle.centre.y, scan.frame.limb.centre.y, 0.5);
    EXPECT_NEAR(fit->circle.radius, scan.frame.limb.radius, 0.5);
    EXPECT_GT(fit->quality, 0.6);
    EXPECT_LE(fit->quality, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Scans, DiskFitTest,
    testing::Values(
        FitCase{"clean", scanWith(1600, 1600, {{800.0, 800.0}, 600.0}, 0.0, false, 3.0, 255, 0)},
        FitCase{"off_centre_rotated",
                scanWith(2000, 1500, {{1123.3, 690.7}, 512.4}, 0.6, false, 3.0, 255, 0)},
        FitCase{"noisy",
                scanWith(1600, 1600, {{790.2, 812.6}, 640.1}, -0.3, false, 3.0, 255, 25.0)},
        FitCase{"grey_background",
                scanWith(1800, 1800, {{905.5, 870.25}, 610.8}, 1.2, false, 3.0, 110, 8.0)},
        FitCase{"mirrored",
                scanWith(1600, 1600, {{801.7, 799.1}, 598.6}, 2.5, true, 3.0, 255, 5.0)},
        FitCase{"pencil_thin",
                scanWith(1600, 1600, {{777.7, 822.2}, 633.3}, 0.2, false, 0.8, 255, 6.0)},
        FitCase{"thick_line",
                scanWith(1600, 1600, {{812.4, 790.6}, 620.0}, 0.0, false, 9.0, 255, 6.0)},
        FitCase{"large",
                scanWith(4000, 4000, {{2011.3, 1987.8}, 1476.5}, 0.05, false, 6.0, 230, 10.0)}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST(DiskFit, ImagesWithoutADiskGiveNothing) {
    QImage blank(900, 700, QImage::Format_Grayscale8);
    blank.fill(QColor(240, 240, 240));
    EXPECT_FALSE(fitDisk(pixelsOf(blank)).has_value());

    SyntheticScan noise = scanWith(900, 900, {{450.0, 450.0}, 10.0}, 0.0, false, 1.0, 128, 40.0);
    noise.spots.clear();
    EXPECT_FALSE(fitDisk(pixelsOf(renderSyntheticScan(noise))).has_value());

    QImage lines = blank;
    lines.fill(Qt::white);
    for (int y = 50; y < lines.height(); y += 60) {
        std::fill_n(lines.scanLine(y), lines.width(), uchar{0});
    }
    EXPECT_FALSE(fitDisk(pixelsOf(lines)).has_value());

    EXPECT_FALSE(fitDisk(GreyImage{}).has_value());
}

TEST(CircleThrough, FitsThreeOrMorePointsAndRefusesALine) {
    const Circle circle{{1234.5, -321.0}, 87.25};
    std::vector<ImagePoint> points;
    for (const double angle : {0.3, 2.0, 4.4}) {
        points.push_back({circle.centre.x + circle.radius * std::cos(angle),
                          circle.centre.y + circle.radius * std::sin(angle)});
    }
    const auto three = circleThrough(points);
    ASSERT_TRUE(three.has_value());
    EXPECT_NEAR(three->centre.x, circle.centre.x, 1e-6);
    EXPECT_NEAR(three->centre.y, circle.centre.y, 1e-6);
    EXPECT_NEAR(three->radius, circle.radius, 1e-6);

    // Clicks a pixel off either side of the limb, alternately: the fit keeps the middle.
    std::vector<ImagePoint> clicks;
    for (int k = 0; k < 8; ++k) {
        const double angle = k * std::numbers::pi / 4.0;
        const double r = circle.radius + (k % 2 == 0 ? 1.0 : -1.0);
        clicks.push_back(
            {circle.centre.x + r * std::cos(angle), circle.centre.y + r * std::sin(angle)});
    }
    const auto eight = circleThrough(clicks);
    ASSERT_TRUE(eight.has_value());
    EXPECT_NEAR(eight->radius, circle.radius, 0.05);

    EXPECT_FALSE(circleThrough(std::vector<ImagePoint>{{0, 0}, {1, 1}}).has_value());
    EXPECT_FALSE(
        circleThrough(std::vector<ImagePoint>{{0, 0}, {10, 5}, {20, 10}, {30, 15}}).has_value());
    EXPECT_FALSE(circleThrough(std::vector<ImagePoint>{{4, 4}, {4, 4}, {4, 4}}).has_value());
}

}  // namespace
}  // namespace macularium::scan
