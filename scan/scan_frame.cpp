#include "scan/scan_frame.hpp"

#include <cmath>
#include <numbers>

namespace macularium::scan {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// The image directions of the drawing's north and east, y down.
struct Axes {
    double northX, northY, eastX, eastY;
};

Axes axesOf(const ScanFrame& frame) {
    const double s = std::sin(frame.northAngle);
    const double c = std::cos(frame.northAngle);
    const double side = frame.mirrored ? -1.0 : 1.0;
    return {s, -c, side * c, side * s};
}

}  // namespace

DiskPoint ScanFrame::diskPointOf(const ImagePoint& point) const {
    const Axes axes = axesOf(*this);
    const double dx = (point.x - limb.centre.x) / limb.radius;
    const double dy = (point.y - limb.centre.y) / limb.radius;
    return {dx * axes.eastX + dy * axes.eastY, dx * axes.northX + dy * axes.northY};
}

ImagePoint ScanFrame::imagePointOf(const DiskPoint& point) const {
    const Axes axes = axesOf(*this);
    return {limb.centre.x + limb.radius * (point.x * axes.eastX + point.y * axes.northX),
            limb.centre.y + limb.radius * (point.x * axes.eastY + point.y * axes.northY)};
}

DrawingPosition ScanFrame::positionOf(const ImagePoint& point) const {
    const DiskPoint disk = diskPointOf(point);
    double angle = std::atan2(disk.x, disk.y);
    if (angle < 0.0) {
        angle += twoPi;
    }
    return {angle, std::hypot(disk.x, disk.y)};
}

double ScanFrame::northAngleTowards(const ImagePoint& mark) const {
    return std::atan2(mark.x - limb.centre.x, limb.centre.y - mark.y);
}

double ScanFrame::northAngleAcross(const ImagePoint& from, const ImagePoint& to) const {
    if (from.x == to.x && from.y == to.y) {
        return northAngle;
    }
    // The line's own angle clockwise from up, turned a quarter: one of the two norths.
    const double square = std::atan2(to.x - from.x, from.y - to.y) + 0.5 * std::numbers::pi;
    const double turn = std::remainder(square - northAngle, twoPi);
    return std::abs(turn) <= 0.5 * std::numbers::pi
               ? square
               : std::remainder(square + std::numbers::pi, twoPi);
}

}  // namespace macularium::scan
