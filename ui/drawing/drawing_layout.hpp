#pragma once

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <optional>

namespace macularium::ui {

// Every coordinate of the drawing stays within this many pixels of the origin: a value read from a
// damaged file (a VZ of 3e40) lies far outside any window, and clamped it neither overflows an
// int nor anything computed from it. Qt's painters clip what lies beyond.
inline constexpr int coordinateLimit = 1 << 24;

// Rounds to the nearest integer, halves to even, as every coordinate of the drawing is rounded;
// clamped to the coordinate limit, and 0 for a value that is not a number.
inline int roundToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(
        std::nearbyint(std::clamp<double>(value, -coordinateLimit, coordinateLimit)));
}

// Where the disk and the group table of a drawing lie in its client area.
struct DrawingLayout {
    int centreX = 220;
    int centreY = 220;
    int diskRadius = 180;
    int columnWidth = 22;  // one column of the group table; 0 in a window too narrow for a table

    // The layout of a client area: the disk a little above the middle, 0.8 of the shorter half,
    // and 21 table columns across the width less 5 pixels.
    static DrawingLayout forClientSize(int width, int height);

    friend bool operator==(const DrawingLayout&, const DrawingLayout&) = default;
};

// The group table's height: three rows of 15 pixels along the bottom of the client area.
constexpr int tableHeight = 45;

// The group table column under a pointer at a client point: 0 is the label column, 1..20 the
// groups' columns. Nothing above the table, whose strip is the client area's bottom 45 pixels in
// every window state, left of the table's first 5 pixels, or without a table.
std::optional<int> tableColumnAt(const DrawingLayout& layout, QPoint point, int clientHeight);

}  // namespace macularium::ui
