#pragma once

#include "astro/heliographic_grid.hpp"
#include "scan/disk_fit.hpp"

namespace macularium::scan {

// How a scanned protocol lies in its image: the limb, the direction of the drawing's north as an
// angle clockwise from the image's up, and whether the image shows the drawing mirrored (east on
// the left of north, as a scan of the back of the sheet or a photograph through a mirror). The
// north angle is that of the round disk: an elliptic limb is first scaled along its own axes to a
// circle, and north marks and drift lines go through the same map.
struct ScanFrame {
    Ellipse limb;
    double northAngle = 0.0;  // radians
    bool mirrored = false;

    DiskPoint diskPointOf(const ImagePoint& point) const;
    ImagePoint imagePointOf(const DiskPoint& point) const;
    // Q (0 to 2 pi) and the distance in units of R of an image point.
    DrawingPosition positionOf(const ImagePoint& point) const;

    // The north angle of a north mark clicked at a point.
    double northAngleTowards(const ImagePoint& mark) const;
    // The north angle square to a drawn east-west line through two points: of the two, the one
    // nearer the current north; the current one for two points that coincide.
    double northAngleAcross(const ImagePoint& from, const ImagePoint& to) const;
};

}  // namespace macularium::scan
