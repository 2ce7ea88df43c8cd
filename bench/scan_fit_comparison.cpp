// How far OpenCV's own circle finders land from the limb, against the fit, on synthetic scans at
// known circles: the Hough transform at full resolution (both of its methods) and fitDisk. Prints
// the largest of the centre's and the radius's errors, px.
#include <QImage>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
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
    return 0;
}
