/*
 * Renders synthetic scans of a solar disk with a known limb, runs fitDisk on their pixels and
 * compares the fitted centre, axes, angle and quality with the values drawn. Round limbs and
 * stretched ones have parameterised suites of their own, both built on scanWith and read through
 * pixelsOf. Separate tests hold the refusals: an egg-shaped limb, blank paper, noise and ruled
 * lines must give an empty optional, not a poor fit. The point-based fits ellipseThrough and
 * circleThrough are checked directly on computed points, without an image.
 */
#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "scan/disk_fit.hpp"
#include "tests/scan/synthetic_scan.hpp"

namespace macularium::scan {
namespace {

// The result points into the image's own buffer, so the QImage must outlive it. The stride is
// passed separately because QImage pads its rows to four bytes: a grey row 1123 pixels wide takes
// 1124 bytes.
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

// Orientation and the three spots are the same in every scan made here, so cases differ only in
// limb, north, mirroring, pen, background and noise. The Circle becomes the frame's ellipse with
// equal semi-axes.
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
    // ASSERT leaves the test on an empty optional; the lines below dereference fit and must not
    // run without a value.
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->limb.centre.x, scan.frame.limb.centre.x, 0.5);
    EXPECT_NEAR(fit->limb.centre.y, scan.frame.limb.centre.y, 0.5);
    EXPECT_NEAR(fit->limb.radius(), scan.frame.limb.radius(), 0.5);
    EXPECT_GT(fit->quality, 0.6);
    EXPECT_LE(fit->quality, 1.0);
}

// Every limb here lies wholly inside its image, for instance 1123.3 + 512.4 = 1635.7 of 2000
// pixels across. A new case should keep to that, as disks cut by the edge are covered by the
// ellipse suite. The centres are mostly off whole pixels, so a fit that rounds to the pixel grid
// loses part of its half-pixel margin.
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

// A limb stretched by a ratio of semi-axes, turned, cut off by the image's edge, with noise and
// through JPEG: the fit's centre and semi-axes within half a pixel, the angle of a stretched one
// within a degree or two, a circle's any.
struct EllipseCase {
    const char* name;
    double ratio;    // major over minor semi-axis
    double tiltDeg;  // the major axis from the image's x axis, clockwise
    double radius;   // the mean of the semi-axes, px
    double cut;      // how far the disk reaches beyond the image's right edge, in radii
    double noise;    // grey levels
    bool jpeg;
    double angleTolerance;  // degrees; 180 accepts any
};

void PrintTo(const EllipseCase& c, std::ostream* out) {
    *out << c.name;
}

// Encodes to memory at quality 85 and decodes again, which leaves compression artefacts around the
// limb. The conversion at the end matters because pixelsOf hands on raw bytes, to be read as one
// grey byte per pixel, whatever format the decoder chose.
QImage throughJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_Grayscale8);
}

// The remainder lies between -90 and 90, so the result is at most 90: 179 and 1 degrees differ by
// 178, which becomes -2 and then 2. A tolerance of 180 therefore accepts every angle.
double degreesApart(double a, double b) {
    // Axes: 180 degrees apart are the same.
    return std::abs(std::remainder(a - b, 180.0));
}

class EllipseFitTest : public testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseFitTest, FindsCentreAndSemiAxesWithinHalfAPixel) {
    const EllipseCase& c = GetParam();
    // Solves for the two semi-axes from their mean and ratio. With radius 600 and ratio 1.02 the
    // longer is 1200 * 1.02 / 2.02 = 605.94 and the shorter 594.06, whose mean is 600 again.
    const double longer = c.radius * 2.0 * c.ratio / (1.0 + c.ratio);
    const double shorter = longer / c.ratio;
    const double tilt = c.tiltDeg * std::numbers::pi / 180.0;
    // A side of 2.8 radii leaves 0.4 radii of paper on either side of a centred disk, about 240
    // pixels for a radius of 600.
    const int side = static_cast<int>(2.8 * c.radius);
    // The empty Circle only fills the parameter; the real limb is set below, once its centre has
    // been worked out from the side.
    SyntheticScan s = scanWith(side, side, Circle{}, 0.4, false, 3.0, 240, c.noise);
    // Used for cut disks only. For radius 600, side 1680 and cut 0.15 the centre is at 1680 - 510
    // - 0.37 = 1169.63, so a round limb reaches x = 1769.63, nearly 90 pixels past the edge. Uncut
    // disks sit 3.3 pixels right of the middle instead.
    const double x = side - (1.0 - c.cut) * c.radius - 0.37;
    s.frame.limb =
        Ellipse({c.cut > 0.0 ? x : 0.5 * side + 3.3, 0.5 * side - 7.6}, longer, shorter, tilt);
    QImage image = renderSyntheticScan(s);
    if (c.jpeg) {
        image = throughJpeg(image);
    }
    // The pixels are taken only after the JPEG step, because that step replaces the image and with
    // it the buffer the view points into.
    const auto fit = fitDisk(pixelsOf(image));
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->limb.centre.x, s.frame.limb.centre.x, 0.5);
    EXPECT_NEAR(fit->limb.centre.y, s.frame.limb.centre.y, 0.5);
    EXPECT_NEAR(fit->limb.semiMajor, longer, 0.5);
    EXPECT_NEAR(fit->limb.semiMinor, shorter, 0.5);
    EXPECT_NEAR(fit->limb.radius(), 0.5 * (longer + shorter), 0.5);
    EXPECT_GE(fit->limb.semiMajor, fit->limb.semiMinor);
    // An axis turned by half a turn is the same axis, so the fit must report its angle in the
    // half-open range from 0 to pi. Together with the order of the semi-axes this gives each
    // ellipse a single description.
    EXPECT_GE(fit->limb.angle, 0.0);
    EXPECT_LT(fit->limb.angle, std::numbers::pi);
    // A circle has no major axis, so its angle is fixed at exactly 0 rather than left to rounding.
    if (fit->limb.isCircle()) {
        EXPECT_EQ(fit->limb.angle, 0.0);
    }
    // The tolerance follows how far the axes differ. For "barely" they are 600.3 and 599.7, both
    // within half a pixel of a circle of 600, so a circle passes too and any angle is accepted.
    // For "slight" they are about 3 pixels apart and the angle must come within 3 degrees.
    EXPECT_LE(degreesApart(fit->limb.angle * 180.0 / std::numbers::pi, c.tiltDeg),
              c.angleTolerance);
    EXPECT_GT(fit->quality, 0.5);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores and wants them unique; hence ratio_1_0125 for 1.0125.
INSTANTIATE_TEST_SUITE_P(
    Ellipses, EllipseFitTest,
    testing::Values(EllipseCase{"round", 1.0, 0.0, 600.0, 0.0, 4.0, false, 180.0},
                    EllipseCase{"round_jpeg", 1.0, 0.0, 600.0, 0.0, 8.0, true, 180.0},
                    EllipseCase{"barely", 1.001, 17.0, 600.0, 0.0, 4.0, false, 180.0},
                    EllipseCase{"slight", 1.005, 17.0, 620.0, 0.0, 4.0, false, 3.0},
                    EllipseCase{"ratio_1_0125", 1.0125, 100.0, 600.0, 0.0, 6.0, false, 1.0},
                    EllipseCase{"ratio_1_02_tilted_30", 1.02, 30.0, 600.0, 0.0, 6.0, false, 1.0},
                    EllipseCase{"ratio_1_03_large", 1.03, 62.0, 1400.0, 0.0, 8.0, false, 1.0},
                    EllipseCase{"ratio_1_05_upright", 1.05, 90.0, 600.0, 0.0, 6.0, false, 1.0},
                    EllipseCase{"ratio_1_05_jpeg", 1.05, 145.0, 700.0, 0.0, 10.0, true, 1.0},
                    EllipseCase{"ratio_1_04_noisy", 1.04, 171.0, 600.0, 0.0, 25.0, false, 1.0},
                    EllipseCase{"round_cut", 1.0, 0.0, 600.0, 0.15, 6.0, false, 180.0},
                    EllipseCase{"ratio_1_03_cut", 1.03, 40.0, 600.0, 0.15, 6.0, false, 1.5}),
    [](const testing::TestParamInfo<EllipseCase>& param) { return std::string(param.param.name); });

// The circle's accuracy stays where the ellipse brings nothing: a round limb gives a circle.
TEST(DiskFit, ARoundLimbStaysACircle) {
    const SyntheticScan s =
        scanWith(1600, 1600, {{800.3, 799.6}, 600.2}, 0.2, false, 3.0, 255, 6.0);
    const auto fit = fitDisk(pixelsOf(renderSyntheticScan(s)));
    ASSERT_TRUE(fit.has_value());
    // Closeness is not enough here: a fit whose semi-axes differ by a hair would meet the
    // tolerances below, yet it must report a true circle.
    EXPECT_TRUE(fit->limb.isCircle());
    EXPECT_EQ(fit->limb.angle, 0.0);
    EXPECT_NEAR(fit->limb.centre.x, 800.3, 0.1);
    EXPECT_NEAR(fit->limb.centre.y, 799.6, 0.1);
    EXPECT_NEAR(fit->limb.radius(), 600.2, 0.1);
}

// A limb that is neither a circle nor an ellipse, an egg of two half-ellipses 7 % and 10 % apart,
// is no disk: the fit gives nothing rather than a shape some pixels off.
TEST(DiskFit, ALimbNeitherShapeFitsGivesNothing) {
    for (const double flatter : {0.93, 0.9}) {
        // The rendered image is a temporary that lives until the end of the full expression, so
        // the pointer inside the view stays valid during the call.
        EXPECT_FALSE(fitDisk(pixelsOf(renderEgg(1600, 600.0, flatter))).has_value()) << flatter;
    }
}

TEST(EllipseThrough, FitsFiveOrMorePointsAndRefusesTooFew) {
    const Ellipse truth({512.25, -300.5}, 90.0, 80.0, 0.35);
    std::vector<ImagePoint> points;
    // Seven steps of 0.9 radians run from 0 to 5.4, short of a full turn, so the points are
    // distinct and spread almost evenly around the ellipse.
    for (int k = 0; k < 7; ++k) {
        const double a = 0.9 * k;
        points.push_back(truth.pointOfUnit({std::cos(a), std::sin(a)}));
    }
    const auto fit = ellipseThrough(points);
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->centre.x, truth.centre.x, 1e-3);
    EXPECT_NEAR(fit->centre.y, truth.centre.y, 1e-3);
    EXPECT_NEAR(fit->semiMajor, 90.0, 1e-3);
    EXPECT_NEAR(fit->semiMinor, 80.0, 1e-3);
    EXPECT_NEAR(fit->angle, 0.35, 1e-4);
    for (const ImagePoint& p : points) {
        EXPECT_NEAR(fit->distanceOf(p), 0.0, 1e-3);
    }
    // The unit map and its inverse.
    const ImagePoint unit = truth.unitOf({600.0, -250.0});
    const ImagePoint back = truth.pointOfUnit(unit);
    EXPECT_NEAR(back.x, 600.0, 1e-9);
    EXPECT_NEAR(back.y, -250.0, 1e-9);
    // An ellipse has five free parameters, two for the centre, two semi-axes and an angle, so four
    // points cannot determine it.
    EXPECT_FALSE(ellipseThrough(std::span(points).first(4)).has_value());
}

TEST(DiskFit, ImagesWithoutADiskGiveNothing) {
    QImage blank(900, 700, QImage::Format_Grayscale8);
    blank.fill(QColor(240, 240, 240));
    EXPECT_FALSE(fitDisk(pixelsOf(blank)).has_value());

    // The requested limb is only 10 pixels in radius on a 900 pixel image and the spots are
    // removed below, so strong grain on mid-grey is what the fit has to turn down.
    SyntheticScan noise = scanWith(900, 900, {{450.0, 450.0}, 10.0}, 0.0, false, 1.0, 128, 40.0);
    noise.spots.clear();
    EXPECT_FALSE(fitDisk(pixelsOf(renderSyntheticScan(noise))).has_value());

    // The copy shares its pixels with blank until fill detaches it, so blank itself stays as it
    // was.
    QImage lines = blank;
    lines.fill(Qt::white);
    // Draws one-pixel black rows at y = 50, 110 and so on to 650: long, sharp edges that belong to
    // no circle.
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
        // The radii alternate between 88.25 and 86.25. Their mean square is the true radius
        // squared plus 1, whose root is 87.256, so a fit that works on squared distances also
        // stays within the 0.05 allowed.
        const double r = circle.radius + (k % 2 == 0 ? 1.0 : -1.0);
        clicks.push_back(
            {circle.centre.x + r * std::cos(angle), circle.centre.y + r * std::sin(angle)});
    }
    const auto eight = circleThrough(clicks);
    ASSERT_TRUE(eight.has_value());
    EXPECT_NEAR(eight->radius, circle.radius, 0.05);

    EXPECT_FALSE(circleThrough(std::vector<ImagePoint>{{0, 0}, {1, 1}}).has_value());
    // Four points on the line y = x / 2: enough in number, but no finite circle passes through
    // them.
    EXPECT_FALSE(
        circleThrough(std::vector<ImagePoint>{{0, 0}, {10, 5}, {20, 10}, {30, 15}}).has_value());
    // Three points at one place count as three yet carry the information of one, so the count
    // alone must not decide.
    EXPECT_FALSE(circleThrough(std::vector<ImagePoint>{{4, 4}, {4, 4}, {4, 4}}).has_value());
}

}  // namespace
}  // namespace macularium::scan
