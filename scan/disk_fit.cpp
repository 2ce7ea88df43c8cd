#include "scan/disk_fit.hpp"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace macularium::scan {

namespace {

// The side the search for candidates reduces the image to: enough to find the limb within a few
// pixels of the full image, small enough to take a few milliseconds.
constexpr double searchSide = 800.0;
constexpr int candidatesTried = 6;
constexpr double profileStep = 0.5;  // px along a ray
// A limb is taken when this fraction of the rays crosses it within limbTolerance().
constexpr double leastSupport = 0.5;

cv::Mat wholeImage(const GreyImage& image) {
    return {image.height, image.width, CV_8UC1, const_cast<std::uint8_t*>(image.pixels),
            image.stride};
}

// Circles the Hough transform finds on the reduced image, the best supported first, in the full
// image's pixels.
std::vector<Circle> candidateCircles(const cv::Mat& image, double& scale) {
    scale = std::max(1.0, std::max(image.cols, image.rows) / searchSide);
    cv::Mat reduced;
    // Averaging over the area keeps a thin limb, fainter, where sampling could miss it.
    cv::resize(image, reduced, {}, 1.0 / scale, 1.0 / scale, cv::INTER_AREA);
    cv::normalize(reduced, reduced, 0, 255, cv::NORM_MINMAX);
    cv::GaussianBlur(reduced, reduced, {0, 0}, 1.5);
    const int shorter = std::min(reduced.cols, reduced.rows);
    const int longer = std::max(reduced.cols, reduced.rows);
    std::vector<cv::Vec3f> found;
    cv::HoughCircles(reduced, found, cv::HOUGH_GRADIENT, 1.0, shorter / 8.0, 80.0, 40.0,
                     shorter / 10, longer / 2);
    std::vector<Circle> circles;
    for (const cv::Vec3f& c : found) {
        if (circles.size() == candidatesTried) {
            break;
        }
        // OpenCV puts a pixel's centre at whole coordinates.
        circles.push_back({{(c[0] + 0.5) * scale, (c[1] + 0.5) * scale}, c[2] * scale});
    }
    return circles;
}

// The grey value at a point, interpolated; nothing outside the image.
std::optional<double> greyAt(const cv::Mat& image, double x, double y) {
    const double u = x - 0.5;
    const double v = y - 0.5;
    if (!(u >= 0.0 && v >= 0.0 && u < image.cols - 1 && v < image.rows - 1)) {
        return std::nullopt;
    }
    const int i = static_cast<int>(u);
    const int j = static_cast<int>(v);
    const double fu = u - i;
    const double fv = v - j;
    const std::uint8_t* row = image.ptr<std::uint8_t>(j);
    const std::uint8_t* next = image.ptr<std::uint8_t>(j + 1);
    return (1 - fv) * ((1 - fu) * row[i] + fu * row[i + 1]) +
           fv * ((1 - fu) * next[i] + fu * next[i + 1]);
}

// The vertex of the parabola through three samples around index j, as a fraction of a step.
double vertexOffset(double before, double at, double after) {
    const double curvature = before - 2.0 * at + after;
    return curvature == 0.0 ? 0.0 : std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5);
}

struct Ray {
    double cosine = 0.0;
    double sine = 0.0;
};

std::vector<Ray> raysRound(int count) {
    std::vector<Ray> rays(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / count;
        rays[static_cast<std::size_t>(k)] = {std::cos(angle), std::sin(angle)};
    }
    return rays;
}

// Where a ray crosses the limb line expected at a distance from the centre: midway between the
// strongest fall of the grey value going outwards and the strongest rise after it, both to a
// fraction of a sample, the line at most `widest` across. Nothing where the ray leaves the image
// or crosses no line.
std::optional<ImagePoint> limbOnRay(const cv::Mat& image, const ImagePoint& centre, double expected,
                                    const Ray& ray, double halfBand, double widest) {
    const int samples = static_cast<int>(2.0 * halfBand / profileStep) + 1;
    std::vector<double> profile(static_cast<std::size_t>(samples));
    for (int s = 0; s < samples; ++s) {
        const double along = expected - halfBand + s * profileStep;
        double sum = 0.0;
        // Three samples across the ray smooth the paper's grain.
        for (const double across : {-1.0, 0.0, 1.0}) {
            const auto grey = greyAt(image, centre.x + along * ray.cosine - across * ray.sine,
                                     centre.y + along * ray.sine + across * ray.cosine);
            if (!grey) {
                return std::nullopt;
            }
            sum += *grey;
        }
        profile[static_cast<std::size_t>(s)] = sum;
    }
    // A difference over two samples either side: one pixel of the line's edge.
    std::vector<double> slope(static_cast<std::size_t>(samples), 0.0);
    for (std::size_t s = 2; s + 2 < profile.size(); ++s) {
        slope[s] = profile[s + 1] + profile[s + 2] - profile[s - 1] - profile[s - 2];
    }
    const auto maxWidth = static_cast<std::size_t>(widest / profileStep);
    double best = 0.0;
    std::size_t fall = 0;
    std::size_t rise = 0;
    for (std::size_t f = 3; f + 3 < slope.size(); ++f) {
        if (slope[f] >= 0.0) {
            continue;
        }
        for (std::size_t r = f + 1; r + 3 < slope.size() && r <= f + maxWidth; ++r) {
            if (slope[r] - slope[f] > best) {
                best = slope[r] - slope[f];
                fall = f;
                rise = r;
            }
        }
    }
    if (best == 0.0 || slope[rise] <= 0.0) {
        return std::nullopt;
    }
    const double fallAt =
        static_cast<double>(fall) + vertexOffset(slope[fall - 1], slope[fall], slope[fall + 1]);
    const double riseAt =
        static_cast<double>(rise) + vertexOffset(slope[rise - 1], slope[rise], slope[rise + 1]);
    const double along = expected - halfBand + 0.5 * (fallAt + riseAt) * profileStep;
    return ImagePoint{centre.x + along * ray.cosine, centre.y + along * ray.sine};
}

// The distance of the limb from its centre in a ray's direction.
double limbAlong(const Ellipse& limb, const Ray& ray) {
    const ImagePoint unit = limb.unitOf(
        {limb.centre.x + ray.cosine * limb.semiMajor, limb.centre.y + ray.sine * limb.semiMajor});
    return limb.semiMajor / std::hypot(unit.x, unit.y);
}

// The points near a shape: far ones dropped in rounds until the rest agree, grid lines, marks
// and spots that crossed a ray among them.
template <typename Fit>
std::optional<Ellipse> robustShape(std::vector<ImagePoint>& points, Fit fit) {
    std::optional<Ellipse> shape = fit(points);
    for (int round = 0; round < 5 && shape; ++round) {
        std::vector<double> residuals;
        residuals.reserve(points.size());
        for (const ImagePoint& p : points) {
            residuals.push_back(shape->distanceOf(p));
        }
        std::vector<double> sorted = residuals;
        const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
        std::nth_element(sorted.begin(), middle, sorted.end());
        // Three standard deviations of the typical spread, estimated from the median.
        const double limit = std::max(0.5, 3.0 * 1.4826 * *middle);
        std::vector<ImagePoint> kept;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (residuals[i] <= limit) {
                kept.push_back(points[i]);
            }
        }
        if (kept.size() == points.size()) {
            break;
        }
        points = std::move(kept);
        shape = fit(points);
    }
    return shape;
}

double squaredDistances(const Ellipse& shape, std::span<const ImagePoint> points) {
    double sum = 0.0;
    for (const ImagePoint& p : points) {
        sum += shape.distanceOf(p) * shape.distanceOf(p);
    }
    return sum;
}

// The circle of the points, or their ellipse where it is significantly closer to them.
std::optional<Ellipse> limbOfPoints(const std::vector<ImagePoint>& points) {
    std::vector<ImagePoint> nearCircle = points;
    const auto circle = robustShape(nearCircle, [](std::span<const ImagePoint> p) {
        const auto found = circleThrough(p);
        return found ? std::optional<Ellipse>(*found) : std::nullopt;
    });
    std::vector<ImagePoint> nearEllipse = points;
    const auto ellipse = robustShape(nearEllipse, ellipseThrough);
    if (!ellipse || ellipse->semiMajor > longestEllipse * ellipse->semiMinor ||
        ellipse->semiMajor - ellipse->semiMinor < leastEllipse || nearEllipse.size() <= 5) {
        return circle;
    }
    if (!circle) {
        return ellipse;
    }
    return squaredDistances(*ellipse, nearEllipse) <=
                   ellipseShare * squaredDistances(*circle, nearEllipse)
               ? ellipse
               : circle;
}

struct Measured {
    DiskFit fit;
    double support = 0.0;
};

// The limb measured along rays around a candidate, four times: first in bands wide enough for an
// ellipse around a candidate circle whose centre the Hough transform misplaced, then twice across
// the shape found before.
std::optional<Measured> refine(const cv::Mat& image, const Circle& candidate, double halfBand) {
    const int count =
        std::clamp(static_cast<int>(2.0 * std::numbers::pi * candidate.radius / 3.0), 256, 2048);
    const std::vector<Ray> rays = raysRound(count);
    Ellipse limb = candidate;
    std::vector<ImagePoint> points;
    for (const double widening : {0.12, 0.03, 0.0, 0.0}) {
        const double band = halfBand + widening * limb.radius();
        // The wide bands only place the shape roughly: 256 of the rays do.
        const std::size_t stride = widening > 0.0 ? rays.size() / 256 : 1;
        points.clear();
        for (std::size_t k = 0; k < rays.size(); k += stride) {
            if (const auto point = limbOnRay(image, limb.centre, limbAlong(limb, rays[k]), rays[k],
                                             band, halfBand)) {
                points.push_back(*point);
            }
        }
        const auto fitted = limbOfPoints(points);
        if (!fitted) {
            return std::nullopt;
        }
        limb = *fitted;
    }
    const auto within = [&](double distance) {
        return static_cast<double>(std::count_if(
                   points.begin(), points.end(),
                   [&](const ImagePoint& p) { return limb.distanceOf(p) <= distance; })) /
               count;
    };
    return Measured{{limb, within(1.0)}, within(limbTolerance(limb.radius()))};
}

ImagePoint meanOf(std::span<const ImagePoint> points) {
    ImagePoint mean;
    for (const ImagePoint& p : points) {
        mean.x += p.x;
        mean.y += p.y;
    }
    mean.x /= static_cast<double>(points.size());
    mean.y /= static_cast<double>(points.size());
    return mean;
}

}  // namespace

ImagePoint Ellipse::unitOf(const ImagePoint& point) const {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    const double alongMajor = (dx * c + dy * s) / semiMajor;
    const double alongMinor = (dy * c - dx * s) / semiMinor;
    return {alongMajor * c - alongMinor * s, alongMajor * s + alongMinor * c};
}

ImagePoint Ellipse::pointOfUnit(const ImagePoint& unit) const {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double alongMajor = (unit.x * c + unit.y * s) * semiMajor;
    const double alongMinor = (unit.y * c - unit.x * s) * semiMinor;
    return {centre.x + alongMajor * c - alongMinor * s, centre.y + alongMajor * s + alongMinor * c};
}

double Ellipse::distanceOf(const ImagePoint& point) const {
    const double fromCentre = std::hypot(point.x - centre.x, point.y - centre.y);
    const ImagePoint unit = unitOf(point);
    const double scaled = std::hypot(unit.x, unit.y);
    // The limb in the point's direction lies at fromCentre / scaled.
    return scaled == 0.0 ? radius() : std::abs(fromCentre - fromCentre / scaled);
}

double limbTolerance(double radius) {
    return std::max(2.0, 0.002 * radius);
}

std::optional<Ellipse> ellipseThrough(std::span<const ImagePoint> points) {
    if (points.size() < 5) {
        return std::nullopt;
    }
    // Around the points' mean single precision, which OpenCV fits in, keeps a thousandth of a
    // pixel on the largest scans.
    const auto [meanX, meanY] = meanOf(points);
    std::vector<cv::Point2f> near;
    near.reserve(points.size());
    for (const ImagePoint& p : points) {
        near.emplace_back(static_cast<float>(p.x - meanX), static_cast<float>(p.y - meanY));
    }
    cv::RotatedRect box;
    try {
        box = cv::fitEllipseDirect(near);
    } catch (const cv::Exception&) {
        return std::nullopt;
    }
    double longer = 0.5 * box.size.width;
    double shorter = 0.5 * box.size.height;
    // The box's width lies along its angle, clockwise from the x axis as y runs down.
    double angle = box.angle * std::numbers::pi / 180.0;
    if (shorter > longer) {
        std::swap(longer, shorter);
        angle += 0.5 * std::numbers::pi;
    }
    angle = std::fmod(angle, std::numbers::pi);
    if (angle < 0.0) {
        angle += std::numbers::pi;
    }
    if (!std::isfinite(longer) || !std::isfinite(angle) || !(shorter > 0.0) ||
        !std::isfinite(box.center.x) || !std::isfinite(box.center.y)) {
        return std::nullopt;
    }
    return Ellipse{{meanX + box.center.x, meanY + box.center.y}, longer, shorter, angle};
}

std::optional<Circle> circleThrough(std::span<const ImagePoint> points) {
    if (points.size() < 3) {
        return std::nullopt;
    }
    // Around the points' mean the normal equations stay well conditioned for large images.
    const auto [meanX, meanY] = meanOf(points);
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    for (const ImagePoint& p : points) {
        sxx += (p.x - meanX) * (p.x - meanX);
        syy += (p.y - meanY) * (p.y - meanY);
        sxy += (p.x - meanX) * (p.y - meanY);
    }
    // The points' spread across their main direction: none for points on one line.
    const double half = 0.5 * (sxx + syy);
    const double across = half - std::hypot(0.5 * (sxx - syy), sxy);
    if (!(across > 1e-12 * half)) {
        return std::nullopt;
    }
    // x^2 + y^2 = 2 a x + 2 b y + c, linear in a, b and c.
    cv::Mat design(static_cast<int>(points.size()), 3, CV_64F);
    cv::Mat squares(static_cast<int>(points.size()), 1, CV_64F);
    for (int i = 0; i < design.rows; ++i) {
        const double x = points[static_cast<std::size_t>(i)].x - meanX;
        const double y = points[static_cast<std::size_t>(i)].y - meanY;
        design.at<double>(i, 0) = 2.0 * x;
        design.at<double>(i, 1) = 2.0 * y;
        design.at<double>(i, 2) = 1.0;
        squares.at<double>(i, 0) = x * x + y * y;
    }
    cv::Mat solution;
    if (!cv::solve(design, squares, solution, cv::DECOMP_SVD | cv::DECOMP_NORMAL)) {
        return std::nullopt;
    }
    const double a = solution.at<double>(0);
    const double b = solution.at<double>(1);
    const double squaredRadius = solution.at<double>(2) + a * a + b * b;
    if (!std::isfinite(squaredRadius) || squaredRadius <= 0.0) {
        return std::nullopt;
    }
    return Circle{{meanX + a, meanY + b}, std::sqrt(squaredRadius)};
}

std::optional<DiskFit> fitDisk(const GreyImage& image) {
    if (image.pixels == nullptr || image.width < 16 || image.height < 16) {
        return std::nullopt;
    }
    const cv::Mat whole = wholeImage(image);
    double scale = 1.0;
    std::optional<Measured> best;
    for (const Circle& candidate : candidateCircles(whole, scale)) {
        // The candidate is good to a few reduced pixels; the band also holds a thick limb line.
        const double halfBand = 4.0 * scale + 8.0;
        const auto fit = refine(whole, candidate, halfBand);
        if (fit && (!best || fit->support > best->support)) {
            best = fit;
        }
    }
    if (!best || best->support < leastSupport) {
        return std::nullopt;
    }
    return best->fit;
}

}  // namespace macularium::scan
