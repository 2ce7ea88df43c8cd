// How far OpenCV's own circle finders land from the limb, against the fit, on synthetic scans at
// known circles: the Hough transform at full resolution (both of its methods) and fitDisk. Prints
// the largest of the centre's and the radius's errors, px. Then OpenCV's three ellipse fitters on
// the same noisy limb points, and fitDisk on stretched scans at every tilt, with noise and JPEG.
#include <QBuffer>
#include <QImage>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "scan/disk_fit.hpp"
#include "tests/scan/synthetic_scan.hpp"

namespace {

using namespace macularium;

double worstError(const scan::Circle& found, const scan::Circle& truth) {
    return std::max({std::abs(found.centre.x - truth.centre.x),
                     std::abs(found.centre.y - truth.centre.y),
                     std::abs(found.radius - truth.radius)});
}

// The best circle of the Hough transform, in our pixel convention.
std::optional<scan::Circle> houghCircle(const cv::Mat& image, int method, double param1,
                                        double param2) {
    std::vector<cv::Vec3f> found;
    const int side = std::min(image.cols, image.rows);
    cv::HoughCircles(image, found, method, method == cv::HOUGH_GRADIENT ? 1.0 : 1.5, side / 8.0,
                     param1, param2, side / 10, std::max(image.cols, image.rows) / 2);
    if (found.empty()) {
        return std::nullopt;
    }
    return scan::Circle{{found[0][0] + 0.5, found[0][1] + 0.5}, found[0][2]};
}

// The largest of the centre's and the semi-axes' errors, px.
double worstError(const scan::Ellipse& found, const scan::Ellipse& truth) {
    return std::max(
        {std::abs(found.centre.x - truth.centre.x), std::abs(found.centre.y - truth.centre.y),
         std::abs(found.semiMajor - truth.semiMajor), std::abs(found.semiMinor - truth.semiMinor)});
}

scan::Ellipse ellipseOfBox(const cv::RotatedRect& box) {
    const bool wide = box.size.width >= box.size.height;
    return {{box.center.x, box.center.y},
            0.5 * std::max(box.size.width, box.size.height),
            0.5 * std::min(box.size.width, box.size.height),
            (box.angle + (wide ? 0.0 : 90.0)) * std::numbers::pi / 180.0};
}

// Points on a limb of ratio 1.03 with a given scatter, over the whole of it or over an arc, as the
// rays find them; the worst error of each fitter over a few hundred draws.
void compareEllipseFitters() {
    std::printf(
        "\nellipse fitters on limb points (R 600, ratio 1.03), worst error of 200 draws, px\n");
    std::printf("scatter, arc: fitEllipse | fitEllipseAMS | fitEllipseDirect\n");
    const scan::Ellipse truth({1012.5, 987.25}, 609.0, 591.3, 0.7);
    std::mt19937 random(7);
    for (const double scatter : {0.05, 0.2, 0.5}) {
        for (const double arc : {360.0, 250.0}) {
            std::normal_distribution<double> off(0.0, scatter);
            double worst[3] = {};
            for (int draw = 0; draw < 200; ++draw) {
                std::vector<cv::Point2f> points;
                for (int k = 0; k < 1500; ++k) {
                    const double a = arc * k / 1500.0 * std::numbers::pi / 180.0;
                    const scan::ImagePoint on = truth.pointOfUnit({std::cos(a), std::sin(a)});
                    const double d = 1.0 + off(random) / truth.radius();
                    // Around the mean, as the fit hands them over.
                    points.emplace_back(
                        static_cast<float>(truth.centre.x + (on.x - truth.centre.x) * d - 1000.0),
                        static_cast<float>(truth.centre.y + (on.y - truth.centre.y) * d - 1000.0));
                }
                const cv::RotatedRect boxes[] = {cv::fitEllipse(points), cv::fitEllipseAMS(points),
                                                 cv::fitEllipseDirect(points)};
                for (int f = 0; f < 3; ++f) {
                    scan::Ellipse found = ellipseOfBox(boxes[f]);
                    found.centre = {found.centre.x + 1000.0, found.centre.y + 1000.0};
                    worst[f] = std::max(worst[f], worstError(found, truth));
                }
            }
            std::printf("%.2f px, %.0f deg: %.3f | %.3f | %.3f\n", scatter, arc, worst[0], worst[1],
                        worst[2]);
        }
    }
}

QImage throughJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_Grayscale8);
}

// fitDisk on scans stretched by each ratio, at tilts every 15 degrees, noise 8 and through JPEG.
void sweepStretchedScans() {
    std::printf(
        "\nfitDisk on stretched scans (R 600, tilts 0 to 165 every 15 deg, noise 8, JPEG)\n");
    std::printf("ratio: worst error px | ellipses taken of 12 | none found\n");
    for (const double ratio : {1.0, 1.001, 1.0025, 1.005, 1.01, 1.02, 1.03, 1.04, 1.05}) {
        double worst = 0.0;
        int ellipses = 0;
        int none = 0;
        for (int tilt = 0; tilt < 180; tilt += 15) {
            scan::SyntheticScan s;
            s.width = 1700;
            s.height = 1650;
            const double longer = 600.0 * 2.0 * ratio / (1.0 + ratio);
            s.frame = {scan::Ellipse({851.3, 822.6}, longer, longer / ratio,
                                     tilt * std::numbers::pi / 180.0),
                       0.3, false};
            s.orientation = {0.1, -0.3, 2.0};
            s.noise = 8.0;
            s.spots = {{0.2, 0.3}, {-0.5, -0.1}};
            const QImage image = throughJpeg(scan::renderSyntheticScan(s));
            const auto fit = scan::fitDisk({image.constBits(), image.width(), image.height(),
                                            static_cast<std::size_t>(image.bytesPerLine())});
            if (!fit) {
                ++none;
                continue;
            }
            ellipses += fit->limb.isCircle() ? 0 : 1;
            worst = std::max(worst, worstError(fit->limb, s.frame.limb));
        }
        std::printf("%.4f: %.3f | %d | %d\n", ratio, worst, ellipses, none);
    }
}

}  // namespace

int main() {
    struct Case {
        scan::Circle limb;
        double north, pen, noise;
        int background;
    };
    const Case cases[] = {
        {{{800.0, 800.0}, 600.0}, 0.0, 3.0, 0.0, 255},
        {{{1123.3, 690.7}, 512.4}, 0.6, 3.0, 0.0, 255},
        {{{790.2, 812.6}, 640.1}, -0.3, 3.0, 25.0, 255},
        {{{905.5, 870.25}, 610.8}, 1.2, 3.0, 8.0, 110},
        {{{777.7, 822.2}, 633.3}, 0.2, 0.8, 6.0, 255},
        {{{812.4, 790.6}, 620.0}, 0.0, 9.0, 6.0, 255},
    };
    std::printf("limb pen, noise, lid: Hough | Hough (ALT) | fitDisk, px\n");
    for (const Case& c : cases) {
        scan::SyntheticScan s;
        s.width = 2000;
        s.height = 1700;
        s.frame = {c.limb, c.north, false};
        s.orientation = {0.1, -0.3, 2.0};
        s.limbPen = c.pen;
        s.background = c.background;
        s.noise = c.noise;
        QImage image = scan::renderSyntheticScan(s);
        const cv::Mat pixels(image.height(), image.width(), CV_8UC1, image.bits(),
                             static_cast<std::size_t>(image.bytesPerLine()));
        cv::Mat smooth;
        cv::GaussianBlur(pixels, smooth, {0, 0}, 1.5);
        const auto hough = houghCircle(smooth, cv::HOUGH_GRADIENT, 80.0, 40.0);
        const auto alt = houghCircle(pixels, cv::HOUGH_GRADIENT_ALT, 300.0, 0.8);
        const auto fit = scan::fitDisk({image.constBits(), image.width(), image.height(),
                                        static_cast<std::size_t>(image.bytesPerLine())});
        const auto shown = [&](const std::optional<scan::Circle>& circle) {
            return circle ? worstError(*circle, c.limb) : -1.0;
        };
        std::printf("%.1f px, %.0f, %d: %.2f | %.2f | %.3f\n", c.pen, c.noise, c.background,
                    shown(hough), shown(alt),
                    shown(fit ? std::optional(scan::Circle{fit->limb.centre, fit->limb.radius()})
                              : std::nullopt));
    }
    compareEllipseFitters();
    sweepStretchedScans();
    return 0;
}
