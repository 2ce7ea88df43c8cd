#include <gtest/gtest.h>

#include "ui/drawing/drawing_layout.hpp"

namespace macularium::ui {
namespace {

struct LayoutCase {
    int width, height;
    DrawingLayout expected;
};

TEST(DrawingLayout, FollowsTheClientSize) {
    const LayoutCase cases[] = {
        {475, 450, {237, 200, 160, 22}},  // a window 480 pixels wide
        {800, 400, {400, 175, 140, 37}},  // wide: the height decides the radius
        {300, 700, {150, 325, 120, 14}},  // tall: the width decides
        {25, 300, {12, 125, 10, 0}},      // too narrow for a table
        {3, 100, {1, 25, 1, 0}},
    };
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(DrawingLayout::forClientSize(c.width, c.height), c.expected)
            << c.width << " x " << c.height;
    }
    EXPECT_EQ(DrawingLayout{}, (DrawingLayout{220, 220, 180, 22}));
}

struct HitCase {
    int x, y;
    std::optional<int> column;
};

TEST(DrawingLayout, TableColumnUnderThePointer) {
    // Columns of 22 pixels; a client area 450 high: the table is its rows 405 to 449.
    const DrawingLayout layout;
    const HitCase cases[] = {
        {27, 405, 1},
        {26, 405, 0},
        {5, 430, 0},
        {4, 430, std::nullopt},
        {48, 449, 1},
        {49, 449, 2},
        {471, 420, 21},
        {27, 404, std::nullopt},
        {27, 375, std::nullopt},  // where a maximised window's outer height put the strip
        {100, 10, std::nullopt},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(tableColumnAt(layout, {c.x, c.y}, 450), c.column) << c.x << ", " << c.y;
    }
    DrawingLayout narrow = layout;
    narrow.columnWidth = 0;
    EXPECT_EQ(tableColumnAt(narrow, {10, 430}, 450), std::nullopt);
}

}  // namespace
}  // namespace macularium::ui
