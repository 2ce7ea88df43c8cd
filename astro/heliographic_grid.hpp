#pragma once

#include <optional>
#include <vector>

#include "core/observation.hpp"

namespace macularium {

// A point of the drawing in units of the protocol radius from the disk centre: x towards the
// drawing's right (east), y towards its top (north).
struct DiskPoint {
    double x = 0.0;
    double y = 0.0;
};

// A position as the observer measures it on the drawing: the position angle Q in radians (0 up,
// growing towards the right) and the distance from the centre as a fraction of R.
struct DrawingPosition {
    double positionAngle = 0.0;
    double distance = 0.0;
};

// The inverse of the reduction: where the point of heliographic latitude b and longitude l
// (degrees) appears on the drawing for the orientation, also beyond 90 degrees from the central
// meridian; nothing for a point on the far hemisphere.
std::optional<DrawingPosition> drawingPositionOf(const SolarOrientation& orientation,
                                                 double bDegrees, double lDegrees);

DiskPoint diskPointOf(const DrawingPosition& position);

// One heliographic parallel or meridian as the visible pieces of it, each a polyline. A piece ends
// on the limb, at a pole (a meridian), or where it began (a parallel seen whole).
struct GridLine {
    enum class Kind { Parallel, Meridian };
    Kind kind = Kind::Parallel;
    double degrees = 0.0;  // b of a parallel, l of a meridian (0 to 360)
    std::vector<std::vector<DiskPoint>> pieces;
};

GridLine parallelOf(const SolarOrientation& orientation, double bDegrees);
GridLine meridianOf(const SolarOrientation& orientation, double lDegrees);

// The grid laid over a protocol: parallels every 10 degrees from -80 to 80, then meridians every
// 10 degrees from the central meridian L0 round the sphere; a line with nothing visible is left
// out.
std::vector<GridLine> heliographicGrid(const SolarOrientation& orientation);

}  // namespace macularium
