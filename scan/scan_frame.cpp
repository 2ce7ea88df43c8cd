/*
 * Converts points between image pixels and the drawing's north-east axes, and derives north angles
 * from clicked points. Image points pass through the limb's unit circle first, so an elliptic
 * stretch is gone before an angle is taken. The methods leave the frame unchanged: a new north
 * angle takes effect only once stored in northAngle.
 */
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
    const ImagePoint unit = limb.unitOf(point);
    return {unit.x * axes.eastX + unit.y * axes.eastY, unit.x * axes.northX + unit.y * axes.northY};
}

ImagePoint ScanFrame::imagePointOf(const DiskPoint& point) const {
    const Axes axes = axesOf(*this);
    // The axes are perpendicular unit vectors, so the transposed matrix undoes diskPointOf(),
    // mirrored or not.
    return limb.pointOfUnit({point.x * axes.eastX + point.y * axes.northX,
                             point.x * axes.eastY + point.y * axes.northY});
}

DrawingPosition ScanFrame::positionOf(const ImagePoint& point) const {
    const DiskPoint disk = diskPointOf(point);
    // East comes first, so the angle grows from north through east: due west gives -pi/2, then 3
    // pi/2.
    double angle = std::atan2(disk.x, disk.y);
    if (angle < 0.0) {
        angle += twoPi;
    }
    return {angle, std::hypot(disk.x, disk.y)};
}

double ScanFrame::northAngleTowards(const ImagePoint& mark) const {
    const ImagePoint unit = limb.unitOf(mark);
    return std::atan2(unit.x, -unit.y);
}

double ScanFrame::northAngleAcross(const ImagePoint& from, const ImagePoint& to) const {
    if (from.x == to.x && from.y == to.y) {
        return northAngle;
    }
    // The line's own angle clockwise from up on the round disk, turned a quarter: one of the two
    // norths.
    const ImagePoint start = limb.unitOf(from);
    const ImagePoint end = limb.unitOf(to);
    const double square = std::atan2(end.x - start.x, start.y - end.y) + 0.5 * std::numbers::pi;
    const double turn = std::remainder(square - northAngle, twoPi);
    // A level line from left to right gives pi; with north at 0 that exceeds a quarter turn, so 0
    // is returned.
    return std::abs(turn) <= 0.5 * std::numbers::pi
               ? square
               : std::remainder(square + std::numbers::pi, twoPi);
}

}  // namespace macularium::scan
