#include "scan/spot_finder.hpp"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>
#include <numeric>
#include <optional>

namespace macularium::scan {

namespace {

// Ink is what lies this many grey levels below the paper around it, or more where the paper's
// grain is coarser.
constexpr double leastInk = 20.0;
// A shape fills itself as a disk does (1) or as a pencil line does (0.5): its inscribed radius
// times its outline over twice its area.
constexpr double leastFill = 0.8;
constexpr double leastSmallFill = 0.5;
constexpr double leastOpenedFill = 0.65;
constexpr double leastWiderThanCrossing = 1.2;  // px
constexpr double crossingsAtMost = 4.0;         // disks of the opening
// A written stroke is longer than this many half widths of the pencil.
constexpr double smallestStroke = 14.0;
// Beyond this part of the radius a shape is the grid, a scale or what touches them.
constexpr double largeShape = 0.08;
// Below this a speck is dirt or grain, px.
constexpr int leastArea = 8;
// The widest a dot may be drawn compared with its narrowest, once the foreshortening near the limb
// is taken out; and a ring's round.
constexpr double longestDot = 2.5;
constexpr double longestRing = 1.2;
constexpr double leastRoundness = 0.78;
// A neck between two dots of a blob: the blob narrower than this part of the smaller one.
constexpr double neck = 0.85;

cv::Mat wholeImage(const GreyImage& image) {
    return {image.height, image.width, CV_8UC1, const_cast<std::uint8_t*>(image.pixels),
            image.stride};
}

// How much darker than the paper around it each pixel is: the paper is the brightest of its
// neighbourhood on a reduced copy, so a scanner's uneven light does not count as ink.
cv::Mat inkDepth(const cv::Mat& grey) {
    constexpr double reduction = 8.0;
    cv::Mat small;
    cv::resize(grey, small, {}, 1.0 / reduction, 1.0 / reduction, cv::INTER_AREA);
    cv::dilate(small, small, cv::getStructuringElement(cv::MORPH_RECT, {7, 7}));
    cv::GaussianBlur(small, small, {0, 0}, 2.0);
    cv::Mat paper;
    cv::resize(small, paper, grey.size(), 0.0, 0.0, cv::INTER_LINEAR);
    cv::Mat depth;
    cv::subtract(paper, grey, depth);
    return depth;
}

// The depth from which a pixel counts as ink: well above the spread of the paper's grain, which
// is estimated from the median and its absolute deviation inside the disk.
double inkThreshold(const cv::Mat& depth, const cv::Mat& inside) {
    std::array<double, 256> counts{};
    for (int y = 0; y < depth.rows; ++y) {
        const std::uint8_t* d = depth.ptr<std::uint8_t>(y);
        const std::uint8_t* in = inside.ptr<std::uint8_t>(y);
        for (int x = 0; x < depth.cols; ++x) {
            if (in[x] != 0) {
                counts[d[x]] += 1.0;
            }
        }
    }
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const auto quantile = [&](const std::array<double, 256>& histogram, double fraction) {
        double sum = 0.0;
        for (std::size_t v = 0; v < histogram.size(); ++v) {
            sum += histogram[v];
            if (sum >= fraction * total) {
                return static_cast<double>(v);
            }
        }
        return 255.0;
    };
    const double median = quantile(counts, 0.5);
    std::array<double, 256> deviations{};
    for (std::size_t v = 0; v < counts.size(); ++v) {
        deviations[static_cast<std::size_t>(std::abs(static_cast<double>(v) - median))] +=
            counts[v];
    }
    const double spread = 1.4826 * quantile(deviations, 0.5);
    return std::max(leastInk, median + 6.0 * spread);
}

// How a point of the disk is foreshortened: the radial direction there and the cosine that
// shortens it.
struct Foreshortening {
    double radialX = 1.0;
    double radialY = 0.0;
    double cosine = 1.0;
};

Foreshortening foreshorteningAt(const Circle& limb, double x, double y) {
    const double dx = x - limb.centre.x;
    const double dy = y - limb.centre.y;
    const double r = std::hypot(dx, dy);
    if (r < 1e-9) {
        return {};
    }
    const double rho = std::min(r / limb.radius, 0.95);
    return {dx / r, dy / r, std::sqrt(1.0 - rho * rho)};
}

struct Shape {
    double area = 0.0;
    double x = 0.0;
    double y = 0.0;
    double elongation = 1.0;  // the longer axis over the shorter, as drawn unforeshortened
};

// Area, centroid and elongation of weighted points (pixel centres or outline points), with the
// foreshortening at their centroid taken out.
template <typename Points>
Shape shapeOf(const Points& points, const Circle& limb) {
    Shape s;
    for (const auto& [x, y] : points) {
        s.area += 1.0;
        s.x += x;
        s.y += y;
    }
    if (s.area == 0.0) {
        return s;
    }
    s.x /= s.area;
    s.y /= s.area;
    const Foreshortening f = foreshorteningAt(limb, s.x, s.y);
    double xx = 0.0;
    double yy = 0.0;
    double xy = 0.0;
    for (const auto& [x, y] : points) {
        const double dx = x - s.x;
        const double dy = y - s.y;
        const double radial = dx * f.radialX + dy * f.radialY;
        const double across = -dx * f.radialY + dy * f.radialX;
        const double r = radial / f.cosine;
        xx += r * r;
        yy += across * across;
        xy += r * across;
    }
    const double half = 0.5 * (xx + yy);
    const double spread = std::hypot(0.5 * (xx - yy), xy);
    const double shorter = half - spread;
    s.elongation = shorter > 1e-9 ? std::sqrt((half + spread) / shorter) : 1e9;
    return s;
}

struct Peak {
    cv::Point2d at;
    double radius = 0.0;  // the distance to the paper there
};

// The least distance to the paper along the segment between two points of a blob.
double narrowestBetween(const cv::Mat& distance, cv::Point2d a, cv::Point2d b) {
    const double length = cv::norm(b - a);
    const int steps = std::max(1, static_cast<int>(std::ceil(2.0 * length)));
    double least = std::numeric_limits<double>::max();
    for (int s = 0; s <= steps; ++s) {
        const cv::Point2d p = a + (b - a) * (static_cast<double>(s) / steps);
        const int x = std::clamp(static_cast<int>(p.x), 0, distance.cols - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, distance.rows - 1);
        least = std::min(least, static_cast<double>(distance.at<float>(y, x)));
    }
    return least;
}

// The dots of a blob of filled ink: one for each widest place with a neck between it and every
// other, each taking the pixels nearest its edge.
std::vector<FoundSpot> dotsOf(const cv::Mat& blob, const cv::Mat& distance, cv::Point offset,
                              const Circle& limb) {
    cv::Mat grown;
    cv::dilate(distance, grown, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
    std::vector<Peak> candidates;
    for (int y = 0; y < blob.rows; ++y) {
        for (int x = 0; x < blob.cols; ++x) {
            const float d = distance.at<float>(y, x);
            if (blob.at<std::uint8_t>(y, x) != 0 && d > 0.0F && d >= grown.at<float>(y, x)) {
                candidates.push_back({{x + 0.5, y + 0.5}, d});
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Peak& a, const Peak& b) { return a.radius > b.radius; });
    std::vector<Peak> peaks;
    for (const Peak& c : candidates) {
        const bool apart = std::all_of(peaks.begin(), peaks.end(), [&](const Peak& p) {
            return cv::norm(c.at - p.at) > p.radius &&
                   narrowestBetween(distance, c.at, p.at) < neck * c.radius;
        });
        if (apart) {
            peaks.push_back(c);
        }
    }
    if (peaks.empty()) {
        return {};
    }
    std::vector<std::vector<std::pair<double, double>>> members(peaks.size());
    for (int y = 0; y < blob.rows; ++y) {
        for (int x = 0; x < blob.cols; ++x) {
            if (blob.at<std::uint8_t>(y, x) == 0) {
                continue;
            }
            const cv::Point2d at{x + 0.5, y + 0.5};
            std::size_t nearest = 0;
            double best = std::numeric_limits<double>::max();
            for (std::size_t i = 0; i < peaks.size(); ++i) {
                const double gap = cv::norm(at - peaks[i].at) - peaks[i].radius;
                if (gap < best) {
                    best = gap;
                    nearest = i;
                }
            }
            members[nearest].emplace_back(offset.x + at.x, offset.y + at.y);
        }
    }
    std::vector<FoundSpot> dots;
    for (const auto& pixels : members) {
        const Shape shape = shapeOf(pixels, limb);
        if (shape.area >= leastArea && shape.elongation <= longestDot) {
            dots.push_back({{shape.x, shape.y}, shape.area});
        }
    }
    return dots;
}

// The median distance to the paper along the middle of a shape's lines: half its pencil's width.
double halfStroke(const cv::Mat& shape, const cv::Mat& distance) {
    cv::Mat grown;
    cv::dilate(distance, grown, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
    std::vector<float> ridge;
    for (int y = 0; y < shape.rows; ++y) {
        for (int x = 0; x < shape.cols; ++x) {
            const float d = distance.at<float>(y, x);
            if (shape.at<std::uint8_t>(y, x) != 0 && d >= grown.at<float>(y, x)) {
                ridge.push_back(d);
            }
        }
    }
    if (ridge.empty()) {
        return 0.0;
    }
    const auto middle = ridge.begin() + static_cast<std::ptrdiff_t>(ridge.size() / 2);
    std::nth_element(ridge.begin(), middle, ridge.end());
    return *middle;
}

struct Outline {
    std::vector<cv::Point> outer;
    std::vector<std::vector<cv::Point>> holes;  // those of more than a speck
    double length = 0.0;
};

Outline outlineOf(const cv::Mat& shape) {
    cv::Mat padded;
    cv::copyMakeBorder(shape, padded, 1, 1, 1, 1, cv::BORDER_CONSTANT, 0);
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(padded, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_NONE, {-1, -1});
    Outline outline;
    double outerArea = 0.0;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (hierarchy[i][3] < 0 && cv::contourArea(contours[i]) >= outerArea) {
            outerArea = cv::contourArea(contours[i]);
            outline.outer = contours[i];
        }
    }
    outline.length = cv::arcLength(outline.outer, true);
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const double area = cv::contourArea(contours[i]);
        if (hierarchy[i][3] >= 0 && area >= std::max(3.0, 0.02 * outerArea)) {
            outline.length += cv::arcLength(contours[i], true);
            outline.holes.push_back(contours[i]);
        }
    }
    return outline;
}

struct Ring {
    std::vector<cv::Point> outer;  // in the image's pixels
    FoundSpot spot;
};

// A pencil circle drawn round: one hole, wide and in its middle, and round once the
// foreshortening is taken out; a written 0 is taller than wide, a 6 or a 9 has a tail and a small
// hole, an 8 two holes.
std::optional<Ring> ringOf(const Outline& outline, cv::Point offset, const Circle& limb) {
    if (outline.holes.size() != 1 || outline.outer.size() < 8) {
        return std::nullopt;
    }
    const double outerArea = cv::contourArea(outline.outer);
    const double holeArea = cv::contourArea(outline.holes.front());
    if (holeArea < 0.2 * outerArea) {
        return std::nullopt;
    }
    std::vector<cv::Point> outer = outline.outer;
    std::vector<std::pair<double, double>> points;
    for (cv::Point& p : outer) {
        p += offset;
        points.emplace_back(p.x + 0.5, p.y + 0.5);
    }
    const Shape shape = shapeOf(points, limb);
    std::vector<std::pair<double, double>> holePoints;
    for (const cv::Point& p : outline.holes.front()) {
        holePoints.emplace_back(offset.x + p.x + 0.5, offset.y + p.y + 0.5);
    }
    const Shape hole = shapeOf(holePoints, limb);
    const double size = std::sqrt(outerArea / std::numbers::pi);
    // Roundness, 4 pi area / length², of the outline as drawn without the foreshortening.
    const Foreshortening f = foreshorteningAt(limb, shape.x, shape.y);
    std::vector<cv::Point2f> drawn;
    for (const auto& [x, y] : points) {
        const double dx = x - shape.x;
        const double dy = y - shape.y;
        const double stretch = (dx * f.radialX + dy * f.radialY) * (1.0 / f.cosine - 1.0);
        drawn.emplace_back(static_cast<float>(dx + stretch * f.radialX),
                           static_cast<float>(dy + stretch * f.radialY));
    }
    const double length = cv::arcLength(drawn, true);
    const double roundness = 4.0 * std::numbers::pi * cv::contourArea(drawn) / (length * length);
    if (shape.elongation > longestRing || roundness < leastRoundness ||
        std::hypot(hole.x - shape.x, hole.y - shape.y) > 0.2 * size) {
        return std::nullopt;
    }
    const cv::Moments m = cv::moments(outer);
    return Ring{std::move(outer), {{m.m10 / m.m00 + 0.5, m.m01 / m.m00 + 0.5}, outerArea}};
}

struct Findings {
    std::vector<FoundSpot> dots;
    std::vector<Ring> rings;
    std::vector<cv::Rect> writing;  // the boxes of line drawings that are neither
};

// A ring beside a line drawing of its height, on its line, is a 0 of a written number.
bool writtenBeside(const cv::Rect& ring, const std::vector<cv::Rect>& writing) {
    return std::any_of(writing.begin(), writing.end(), [&](const cv::Rect& w) {
        const int overlap = std::min(ring.br().y, w.br().y) - std::max(ring.y, w.y);
        const int gap = std::max(ring.x, w.x) - std::min(ring.br().x, w.br().x);
        return overlap >= 0.6 * ring.height && w.height >= 0.7 * ring.height &&
               w.height <= 1.4 * ring.height && gap <= 0.8 * ring.height;
    });
}

// A shape opened by a disk of the radius (px): lines narrower vanish, dots wider stay.
cv::Mat openedBy(const cv::Mat& shape, int radius) {
    cv::Mat padded;
    cv::copyMakeBorder(shape, padded, radius, radius, radius, radius, cv::BORDER_CONSTANT, 0);
    cv::morphologyEx(
        padded, padded, cv::MORPH_OPEN,
        cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1}));
    return padded(cv::Rect(radius, radius, shape.cols, shape.rows)).clone();
}

// A mask's connected pieces, each alone in its box.
struct Piece {
    cv::Rect box;
    cv::Mat shape;
};

std::vector<Piece> piecesOf(const cv::Mat& mask) {
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    std::vector<Piece> pieces;
    for (int i = 1; i < count; ++i) {
        const cv::Rect box(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH),
                           stats.at<int>(i, cv::CC_STAT_HEIGHT));
        pieces.push_back({box, labels(box) == i});
    }
    return pieces;
}

// How much a shape fills itself: as a disk does (1) or as a pencil line does (0.5), its inscribed
// radius times its outline over twice its area. The distance runs to the nearest paper pixel's
// centre, half a pixel beyond the edge.
double fillOf(const cv::Mat& shape, const cv::Mat& distance, const Outline& outline) {
    double widest = 0.0;
    cv::minMaxLoc(distance, nullptr, &widest, nullptr, nullptr, shape);
    return (widest - 0.5) * outline.length / (2.0 * cv::countNonZero(shape));
}

// A shape of the disk no longer than a few centimetres: the dots that outlast opening it by the
// pencil's width, or a small dot alone, or a round ring.
void readSmallShape(const cv::Mat& shape, const cv::Mat& distance, cv::Point offset,
                    double pencilHalf, const Circle& limb, bool opened, Findings& found) {
    const Outline outline = outlineOf(shape);
    const double fill = fillOf(shape, distance, outline);
    // Filled all through: dots, touching or alone, of any size.
    if (outline.holes.empty() && fill >= leastFill) {
        const auto dots = dotsOf(shape, distance, offset, limb);
        found.dots.insert(found.dots.end(), dots.begin(), dots.end());
        return;
    }
    // Lines of the pencil vanish, and so do their crossings and where two strokes run together.
    const cv::Mat cores = openedBy(shape, static_cast<int>(std::lround(2.0 * pencilHalf)) + 1);
    if (cv::countNonZero(cores) > 0) {
        for (const Piece& core : piecesOf(cores)) {
            const auto dots = dotsOf(core.shape, distance(core.box), offset + core.box.tl(), limb);
            found.dots.insert(found.dots.end(), dots.begin(), dots.end());
        }
        return;
    }
    // What is left of a long shape's opening may be a piece of a stroke that touched it: only a
    // fuller one is a dot.
    const bool small = std::max(shape.cols, shape.rows) <= smallestStroke * pencilHalf;
    if (outline.holes.empty() && small && fill >= (opened ? leastOpenedFill : leastSmallFill)) {
        const auto dots = dotsOf(shape, distance, offset, limb);
        found.dots.insert(found.dots.end(), dots.begin(), dots.end());
        return;
    }
    if (auto ring = ringOf(outline, offset, limb)) {
        found.rings.push_back(std::move(*ring));
    } else if (!small) {
        found.writing.emplace_back(offset.x, offset.y, shape.cols, shape.rows);
    }
}

}  // namespace

namespace {

// The foreshortening and the shapes' sizes are taken on the circle of the disk's mean radius: a
// stretched scan's axes differ by a few per cent at most.
std::vector<FoundSpot> spotsInside(const GreyImage& image, const Ellipse& disk) {
    const Circle limb{disk.centre, disk.radius()};
    if (image.pixels == nullptr || !(disk.semiMinor > 4.0)) {
        return {};
    }
    const cv::Mat whole = wholeImage(image);
    const double reach = disk.semiMajor;
    const cv::Rect box = cv::Rect(cv::Point(static_cast<int>(std::floor(limb.centre.x - reach)),
                                            static_cast<int>(std::floor(limb.centre.y - reach))),
                                  cv::Point(static_cast<int>(std::ceil(limb.centre.x + reach)),
                                            static_cast<int>(std::ceil(limb.centre.y + reach)))) &
                         cv::Rect(0, 0, whole.cols, whole.rows);
    if (box.width < 8 || box.height < 8) {
        return {};
    }
    const cv::Mat grey = whole(box);
    const cv::Point offset = box.tl();

    // The disk without the limb line and a little more, where a spot cannot be told from it.
    cv::Mat inside = cv::Mat::zeros(grey.size(), CV_8UC1);
    const double margin = 0.012 * limb.radius + 3.0;
    cv::ellipse(inside,
                cv::RotatedRect(
                    cv::Point2f(static_cast<float>(limb.centre.x - 0.5 - offset.x),
                                static_cast<float>(limb.centre.y - 0.5 - offset.y)),
                    cv::Size2f(static_cast<float>(2.0 * std::max(0.0, disk.semiMajor - margin)),
                               static_cast<float>(2.0 * std::max(0.0, disk.semiMinor - margin))),
                    static_cast<float>(disk.angle * 180.0 / std::numbers::pi)),
                255, cv::FILLED, cv::LINE_8);
    const cv::Mat depth = inkDepth(grey);
    cv::Mat ink = depth > inkThreshold(depth, inside);
    ink &= inside;

    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
    cv::Mat distance;
    cv::distanceTransform(ink, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);

    struct Part {
        cv::Rect box;
        cv::Mat shape;
    };
    std::vector<Part> parts;
    for (int label = 1; label < count; ++label) {
        if (stats.at<int>(label, cv::CC_STAT_AREA) >= leastArea) {
            const cv::Rect partBox(
                stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
                stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
            parts.push_back({partBox, labels(partBox) == label});
        }
    }

    // The pencil's half width, from the small line drawings (rings, numbers) that touch nothing:
    // a grid line may be finer, and opening a shape by it alone would keep the pencil's strokes.
    cv::Mat lines = cv::Mat::zeros(ink.size(), CV_8UC1);
    for (const Part& part : parts) {
        if (std::max(part.box.width, part.box.height) < largeShape * limb.radius &&
            fillOf(part.shape, distance(part.box), outlineOf(part.shape)) < leastFill) {
            lines(part.box).setTo(255, part.shape);
        }
    }
    const double pencil = halfStroke(lines, distance);
    const double pencilHalf = pencil > 0.0 ? pencil : 2.0;
    Findings found;
    for (const Part& part : parts) {
        const cv::Mat partDistance = distance(part.box);
        const cv::Point partOffset = offset + part.box.tl();
        if (std::max(part.box.width, part.box.height) < largeShape * limb.radius) {
            readSmallShape(part.shape, partDistance, partOffset, pencilHalf, limb, false, found);
            continue;
        }
        // A long shape: the grid, a scale, the lines and drawings touching them. Opened by its
        // own lines' width, what is left of it is read as the small shapes it holds.
        const double own = halfStroke(part.shape, partDistance);
        const int radius = std::max(1, static_cast<int>(std::lround(own)));
        const cv::Mat opened = openedBy(part.shape, radius);
        for (const Piece& piece : piecesOf(opened)) {
            // Where lines cross, a disk of the opening's size is left: a dot is wider, a line of
            // the pencil longer.
            double widest = 0.0;
            cv::minMaxLoc(partDistance(piece.box), nullptr, &widest, nullptr, nullptr, piece.shape);
            const double crossing = std::numbers::pi * (radius + 1.0) * (radius + 1.0);
            if (widest < radius + leastWiderThanCrossing &&
                cv::countNonZero(piece.shape) <= crossingsAtMost * crossing) {
                continue;
            }
            readSmallShape(piece.shape, partDistance(piece.box), partOffset + piece.box.tl(),
                           std::max(own, pencilHalf), limb, true, found);
        }
    }
    std::vector<FoundSpot>& spots = found.dots;
    std::vector<Ring>& rings = found.rings;
    // A ring round dots is their penumbra: they are the spots.
    const std::size_t dotCount = spots.size();
    for (const Ring& ring : rings) {
        const bool holdsDot = std::any_of(
            spots.begin(), spots.begin() + static_cast<std::ptrdiff_t>(dotCount),
            [&](const FoundSpot& dot) {
                return cv::pointPolygonTest(ring.outer,
                                            cv::Point2f(static_cast<float>(dot.centre.x - 0.5),
                                                        static_cast<float>(dot.centre.y - 0.5)),
                                            false) >= 0.0;
            });
        if (!holdsDot && !writtenBeside(cv::boundingRect(ring.outer), found.writing)) {
            spots.push_back(ring.spot);
        }
    }
    return spots;
}

}  // namespace

std::vector<FoundSpot> findSpots(const GreyImage& image, const Ellipse& limb) {
    try {
        return spotsInside(image, limb);
    } catch (const cv::Exception&) {
        // OpenCV's own failure when its memory runs out.
        throw std::bad_alloc();
    }
}

double centralAngle(const DiskPoint& a, const DiskPoint& b) {
    const auto onSphere = [](const DiskPoint& p) {
        const double r = std::hypot(p.x, p.y);
        const double scale = r > 1.0 ? 1.0 / r : 1.0;
        const double x = p.x * scale;
        const double y = p.y * scale;
        return cv::Vec3d(x, y, std::sqrt(std::max(0.0, 1.0 - x * x - y * y)));
    };
    const cv::Vec3d u = onSphere(a);
    const cv::Vec3d v = onSphere(b);
    // The angle from its sine and cosine keeps small angles exact.
    return std::atan2(cv::norm(u.cross(v)), u.dot(v));
}

std::vector<std::vector<std::size_t>> clusterByLinkage(std::span<const DiskPoint> points,
                                                       double angle) {
    std::vector<std::size_t> root(points.size());
    std::iota(root.begin(), root.end(), std::size_t{0});
    const auto find = [&](std::size_t i) {
        while (root[i] != i) {
            root[i] = root[root[i]];
            i = root[i];
        }
        return i;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (centralAngle(points[i], points[j]) <= angle) {
                const std::size_t a = find(i);
                const std::size_t b = find(j);
                root[std::max(a, b)] = std::min(a, b);
            }
        }
    }
    std::vector<std::vector<std::size_t>> clusters;
    std::vector<std::size_t> clusterOf(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t r = find(i);
        if (r == i) {
            clusterOf[i] = clusters.size();
            clusters.emplace_back();
        }
        clusters[clusterOf[r]].push_back(i);
    }
    return clusters;
}

ImagePoint areaCentroid(std::span<const FoundSpot> spots) {
    double area = 0.0;
    double x = 0.0;
    double y = 0.0;
    for (const FoundSpot& s : spots) {
        area += s.area;
        x += s.area * s.centre.x;
        y += s.area * s.centre.y;
    }
    return area > 0.0 ? ImagePoint{x / area, y / area} : ImagePoint{};
}

}  // namespace macularium::scan
