#include "astro/heliographic_grid.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace macularium {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double rad = pi / 180.0;
constexpr double gridStep = 10.0;  // degrees between grid lines
constexpr int stepsPerDegree = 1;  // a chord of 1 degree strays 0.005 mm from a 12.5 cm circle
// A measured point this little behind the limb plane (a group at VZ = R) is taken as on it.
constexpr double limbTolerance = 1e-9;

// A point of the sphere seen along the line of sight: its place on the drawing and its height
// towards the observer (the cosine of its distance from the disk centre).
struct Seen {
    DiskPoint point;
    double towardsObserver = 0.0;
    double u = 0.0;  // along the drawing's image of the rotation axis, towards its north end
    double v = 0.0;  // across it, towards the west limb

    bool visible() const { return towardsObserver >= 0.0; }
    bool inside() const { return towardsObserver > limbTolerance; }
};

// b and the longitude from the central meridian in radians; the reduction's formulas read the
// other way round.
Seen seen(const SolarOrientation& o, double b, double fromMeridian) {
    Seen s;
    s.towardsObserver =
        std::sin(b) * std::sin(o.b0) + std::cos(b) * std::cos(o.b0) * std::cos(fromMeridian);
    s.u = std::sin(b) * std::cos(o.b0) - std::cos(b) * std::sin(o.b0) * std::cos(fromMeridian);
    s.v = std::cos(b) * std::sin(fromMeridian);
    // The axis stands at the position angle P; west lies to the left of the drawing.
    s.point = {s.u * std::sin(o.p) - s.v * std::cos(o.p),
               s.u * std::cos(o.p) + s.v * std::sin(o.p)};
    return s;
}

double oneTurnDegrees(double degrees) {
    return degrees - 360.0 * std::floor(degrees / 360.0);
}

// The visible pieces of the curve t -> at(t) for t from `from` to `to` (degrees), sampled every
// degree; where it passes behind the limb, the crossing is found by bisection. A piece that
// never leaves the limb (a meridian 90 degrees from the centre when B0 = 0) is no grid line.
template <typename Curve>
std::vector<std::vector<DiskPoint>> visiblePieces(const Curve& at, double from, double to) {
    const int steps = static_cast<int>(std::lround((to - from) * stepsPerDegree));
    std::vector<std::vector<DiskPoint>> pieces;
    std::vector<DiskPoint> piece;
    bool reachesInside = false;
    const auto close = [&] {
        if (piece.size() >= 2 && reachesInside) {
            pieces.push_back(std::move(piece));
        }
        piece.clear();
        reachesInside = false;
    };
    double previousT = from;
    Seen previous = at(from);
    if (previous.visible()) {
        piece.push_back(previous.point);
        reachesInside = previous.inside();
    }
    for (int i = 1; i <= steps; ++i) {
        const double t = from + (to - from) * i / steps;
        const Seen next = at(t);
        if (next.visible() != previous.visible()) {
            double inside = previous.visible() ? previousT : t;
            double outside = previous.visible() ? t : previousT;
            for (int k = 0; k < 60; ++k) {
                const double middle = (inside + outside) / 2.0;
                (at(middle).visible() ? inside : outside) = middle;
            }
            piece.push_back(at(inside).point);
            if (previous.visible()) {
                close();
            }
        }
        if (next.visible()) {
            piece.push_back(next.point);
            reachesInside = reachesInside || next.inside();
        }
        previous = next;
        previousT = t;
    }
    close();
    return pieces;
}

}  // namespace

std::optional<DrawingPosition> drawingPositionOf(const SolarOrientation& orientation,
                                                 double bDegrees, double lDegrees) {
    const Seen s = seen(orientation, bDegrees * rad, lDegrees * rad - orientation.l0);
    if (s.towardsObserver < -limbTolerance) {
        return std::nullopt;
    }
    // The reduction's angle P - Q runs from the axis towards the west.
    double angle = orientation.p - std::atan2(s.v, s.u);
    angle -= 2.0 * pi * std::floor(angle / (2.0 * pi));
    return DrawingPosition{angle, std::min(1.0, std::hypot(s.u, s.v))};
}

DiskPoint diskPointOf(const DrawingPosition& position) {
    return {std::sin(position.positionAngle) * position.distance,
            std::cos(position.positionAngle) * position.distance};
}

GridLine parallelOf(const SolarOrientation& orientation, double bDegrees) {
    const double b = bDegrees * rad;
    const auto at = [&](double fromMeridian) { return seen(orientation, b, fromMeridian * rad); };
    return {GridLine::Kind::Parallel, bDegrees, visiblePieces(at, -180.0, 180.0)};
}

GridLine meridianOf(const SolarOrientation& orientation, double lDegrees) {
    const double fromMeridian = lDegrees * rad - orientation.l0;
    const auto at = [&](double b) { return seen(orientation, b * rad, fromMeridian); };
    return {GridLine::Kind::Meridian, oneTurnDegrees(lDegrees), visiblePieces(at, -90.0, 90.0)};
}

std::vector<GridLine> heliographicGrid(const SolarOrientation& orientation) {
    std::vector<GridLine> grid;
    const auto keepVisible = [&](GridLine line) {
        if (!line.pieces.empty()) {
            grid.push_back(std::move(line));
        }
    };
    for (int k = -8; k <= 8; ++k) {
        keepVisible(parallelOf(orientation, k * gridStep));
    }
    const double l0 = orientation.l0 / rad;
    for (int k = 0; k < 36; ++k) {
        keepVisible(meridianOf(orientation, l0 + k * gridStep));
    }
    return grid;
}

}  // namespace macularium
