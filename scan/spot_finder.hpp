#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "scan/scan_frame.hpp"

namespace macularium::scan {

// A spot drawn on the protocol: an umbra (a filled dot), or a ring drawn with none inside it.
struct FoundSpot {
    ImagePoint centre;
    double area = 0.0;  // px², of the dot or of what the ring encloses
};

// The spots drawn inside the limb, in no particular order. What is neither a filled dot nor a
// round ring is left out: the limb, grid and scale lines, handwriting (told by stroke width,
// elongation and how much of its box a shape fills). A ring counts only when it holds no dot.
// Throws std::bad_alloc when memory runs out.
std::vector<FoundSpot> findSpots(const GreyImage& image, const Ellipse& limb);

// The central angle on the solar sphere between two points of the disk (in units of its radius;
// points beyond the limb are taken on it), in radians. It does not depend on the Sun's
// orientation.
double centralAngle(const DiskPoint& a, const DiskPoint& b);

// The points clustered by single linkage: two share a cluster when a chain of points, each within
// the central angle (radians) of the next, joins them. Each cluster lists its points' indices in
// increasing order; the clusters are ordered by their first index.
std::vector<std::vector<std::size_t>> clusterByLinkage(std::span<const DiskPoint> points,
                                                       double angle);

// The centroid of spots' areas, in image pixels: their centres weighted by their areas.
ImagePoint areaCentroid(std::span<const FoundSpot> spots);

}  // namespace macularium::scan
