#pragma once

#include <QImage>

#include <vector>

#include "core/observation.hpp"
#include "scan/scan_frame.hpp"

namespace macularium::scan {

// A protocol as a scanner would see it, drawn at a known place: paper on a grey lid, the limb at
// the frame's limb (a circle or an ellipse), the day's grid, the north mark and spots, then noise.
struct SyntheticScan {
    int width = 1600;
    int height = 1600;
    ScanFrame frame{{{800.0, 800.0}, 600.0}, 0.0, false};
    SolarOrientation orientation;
    double limbPen = 3.0;  // px
    int background = 255;  // grey of what lies around the paper
    int paper = 250;
    double noise = 0.0;  // standard deviation, grey levels
    std::vector<DiskPoint> spots;
};

QImage renderSyntheticScan(const SyntheticScan& scan);

// The paper's grain: Gaussian noise of the standard deviation (grey levels) over an eight-bit grey
// image, the same for the same seed.
void addGrain(QImage& image, double noise, unsigned seed);

// A limb no circle or ellipse fits: an egg drawn on a square of paper, its upper half a circle of
// the radius about the square's middle, its lower half flatter by the factor.
QImage renderEgg(int side, double radius, double lowerFlattening);

}  // namespace macularium::scan
