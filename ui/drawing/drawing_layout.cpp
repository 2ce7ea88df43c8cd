/*
 * Computes where a drawing's parts lie in a window and maps a pointer back to a table column.
 */
#include "ui/drawing/drawing_layout.hpp"

#include <algorithm>

namespace macularium::ui {

DrawingLayout DrawingLayout::forClientSize(int width, int height) {
    DrawingLayout layout;
    layout.centreX = width / 2;
    layout.centreY = height / 2 - 25;
    layout.diskRadius = roundToInt(0.8 * std::min(layout.centreX, layout.centreY));
    // An area of 640 by 480 gives the centre 320,215, the radius 172 and columns 30 wide; x 100 is
    // then in column 3.
    layout.columnWidth = std::max(0, width - 5) / 21;
    return layout;
}

std::optional<int> tableColumnAt(const DrawingLayout& layout, QPoint point, int clientHeight) {
    if (point.y() < clientHeight - tableHeight || point.x() < 5 || layout.columnWidth <= 0) {
        return std::nullopt;
    }
    return (point.x() - 5) / layout.columnWidth;
}

}  // namespace macularium::ui
