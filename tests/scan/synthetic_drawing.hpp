#pragma once

#include <QImage>
#include <QString>

#include <vector>

#include "core/observation.hpp"
#include "scan/scan_frame.hpp"
#include "scan/spot_finder.hpp"

namespace macularium::scan {

// One spot as an observer draws it in pencil, foreshortened where it lies: a filled umbra, a
// circle round it for the penumbra, or a circle alone.
struct DrawnSpot {
    DiskPoint at;
    double umbra = 0.5;  // radius, mm; 0 for a ring alone
    double ring = 0.0;   // radius of the penumbra's line, mm; 0 for none
    int grey = 60;       // the pencil's darkness
};

struct DrawnGroup {
    std::vector<DrawnSpot> spots;
    QString number;       // written beside the group, upright; empty for none
    ImagePoint numberAt;  // the top-left corner of the number, image pixels
};

// A scanned drawing with what it truly holds: the limb, optionally the day's grid printed grey,
// straight lines (a scale or a ruled line), the groups and their numbers, then the paper's grain.
struct SyntheticDrawing {
    int width = 900;
    int height = 900;
    Circle limb{{450.0, 450.0}, 400.0};
    double pixelsPerMm = 8.0;
    double pencil = 0.4;  // the pencil's line, mm
    int paper = 245;
    double noise = 3.0;  // standard deviation, grey levels
    bool grid = false;
    SolarOrientation orientation{0.1, -0.2, 1.0};
    int gridGrey = 170;
    std::vector<std::pair<DiskPoint, DiskPoint>> lines;
    std::vector<DrawnGroup> groups;
    unsigned seed = 1;
};

QImage renderSyntheticDrawing(const SyntheticDrawing& drawing);
// The pixels of a drawing's eight-bit grey image.
GreyImage greyOf(const QImage& image);

// The spots each group truly holds, as the finder reports them: an umbra at its centre with its
// area, a ring alone with the area its line encloses.
std::vector<FoundSpot> trueSpotsOf(const SyntheticDrawing& drawing, const DrawnGroup& group);

// The disk point of an image point of the drawing (north up, not mirrored).
DiskPoint diskPointOf(const SyntheticDrawing& drawing, const ImagePoint& point);

// A drawing as the bench makes them: 0 to 20 groups of 1 to 40 spots, compact or bipolar (leader
// and follower up to 8 degrees apart), their centres at least 20 degrees apart and no two spots of
// different groups within 12 degrees, a number written beside each group, and the grid.
SyntheticDrawing randomDrawing(unsigned seed);

}  // namespace macularium::scan
