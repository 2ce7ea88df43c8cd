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
};

struct Circle {
    ImagePoint centre;
    double radius = 0.0;
};

// Eight-bit grey pixels, row after row; stride is the bytes from one row to the next.
struct GreyImage {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

struct DiskFit {
    Circle circle;
    // The fraction of the circumference with a limb point within 1 px of the circle.
    double quality = 0.0;
};

// The protocol's limb, a dark circle on a lighter paper: found on a reduced copy of the image,
// then measured along rays across it at full resolution and fitted. Nothing when the image holds
// no circle of at least a tenth of its shorter side that a fair part of its limb supports.
std::optional<DiskFit> fitDisk(const GreyImage& image);

// The least-squares circle through three or more points; nothing for fewer, or for points on
// one line.
std::optional<Circle> circleThrough(std::span<const ImagePoint> points);

}  // namespace macularium::scan
