#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace macularium::scan {

// A point of an image in pixels: x to the right, y down, from the top-left corner of the top-left
// pixel (a pixel's centre is at +0.5).
struct ImagePoint {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const ImagePoint&, const ImagePoint&) = default;
};

struct Circle {
    ImagePoint centre;
    double radius = 0.0;
};

// The protocol's limb as the scan shows it: an ellipse with its semi-axes, the major one first,
// and the major axis's direction (radians from the image's x axis, clockwise as y runs down, in
// [0, pi)). A circle has equal semi-axes and the angle 0. A stretched scan (paper, a scanner's
// unequal steps, a photograph a little askew) maps to the round disk by scaling along the
// ellipse's own axes: no rotation is added.
struct Ellipse {
    ImagePoint centre;
    double semiMajor = 0.0;
    double semiMinor = 0.0;
    double angle = 0.0;

    Ellipse() = default;
    Ellipse(const ImagePoint& middle, double radius)
        : centre(middle), semiMajor(radius), semiMinor(radius) {}
    Ellipse(const ImagePoint& middle, double longer, double shorter, double direction)
        : centre(middle), semiMajor(longer), semiMinor(shorter), angle(direction) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a circle is an ellipse
    Ellipse(const Circle& circle) : Ellipse(circle.centre, circle.radius) {}

    friend bool operator==(const Ellipse&, const Ellipse&) = default;

    bool isCircle() const { return semiMajor == semiMinor; }
    // The mean of the semi-axes: the disk's radius R in scan pixels.
    double radius() const { return 0.5 * (semiMajor + semiMinor); }
    // A point relative to the limb: the unit circle is the limb, the directions are the image's.
    ImagePoint unitOf(const ImagePoint& point) const;
    ImagePoint pointOfUnit(const ImagePoint& unit) const;
    // How far a point lies from the limb, in pixels (exact for a circle, to a small fraction of
    // the difference of the semi-axes for an ellipse).
    double distanceOf(const ImagePoint& point) const;
};

// Eight-bit grey pixels, row after row; stride is the bytes from one row to the next.
struct GreyImage {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

struct DiskFit {
    Ellipse limb;
    // The fraction of the circumference with a limb point within 1 px of the shape taken.
    double quality = 0.0;
};

// The protocol's limb, a dark line on a lighter paper: found on a reduced copy of the image, then
// measured along rays across it at full resolution and fitted by a circle and by an ellipse. The
// ellipse is taken only when its semi-axes differ by leastEllipse or more (a circle lies within
// half of that of both) and the sum of its squared distances from the limb points near it is at
// most ellipseShare of the circle's over the same points. Grid lines that meet the limb at a pole
// of a printed protocol bend it by a fraction of a pixel there, and the points' own scatter is
// smaller still: such a limb stays a circle. Either shape is taken only when at least half of the
// rays cross the limb line within limbTolerance() of it; nothing otherwise, and nothing when the
// image holds no disk of at least a tenth of its shorter side.
std::optional<DiskFit> fitDisk(const GreyImage& image);

inline constexpr double leastEllipse = 1.0;  // px
inline constexpr double ellipseShare = 0.5;
// The longest ellipse taken, major over minor semi-axis: a photograph 33 degrees askew.
inline constexpr double longestEllipse = 1.2;
// How near the limb line a ray's crossing must lie to support a shape: 2 px, or 0.2 % of the
// radius on large scans.
double limbTolerance(double radius);

// The least-squares ellipse through five or more points (a direct fit of the conic, so an
// ellipse always); nothing for fewer, or for points that hold no ellipse.
std::optional<Ellipse> ellipseThrough(std::span<const ImagePoint> points);

// The least-squares circle through three or more points; nothing for fewer, or for points on
// one line.
std::optional<Circle> circleThrough(std::span<const ImagePoint> points);

}  // namespace macularium::scan
