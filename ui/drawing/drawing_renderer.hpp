#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <cstddef>

#include "core/observation.hpp"
#include "ui/drawing/drawing_layout.hpp"

class QPainter;

namespace macularium::ui {

class Canvas;

// The colour of group i (1..20) in the drawing and its table; the selected group is black.
QColor groupColour(std::size_t index);

// Draws an observation into a client area of the given height: the groups and their table, the
// disk with its limb scale, the screen axes, the Sun's rotation axis and equator, and the header
// values. A selected group outside 1..groupCount selects nothing.
void renderDrawing(Canvas& canvas, const DrawingLayout& layout, const Observation& obs,
                   std::size_t selectedGroup, int clientHeight);

// The same on a painter, over a white client area of the given size.
void paintDrawing(QPainter& painter, QSize clientSize, const DrawingLayout& layout,
                  const Observation& obs, std::size_t selectedGroup);

// "Skupina 3: Q 45.0°, VZ 6.2 cm, b 12.3°, l 240.1°, skvrn 5, v centru 2": group index (1..count)
// of the observation, by its number, in one line.
QString groupSummary(const Observation& obs, std::size_t index);

// " 5.leden 2003  9: 7 UT": the UT date and time of the observation.
QString observationMoment(const Observation& obs);

// "Macularium  5.leden 2003  9: 7 UT".
QString drawingCaption(const Observation& obs);

}  // namespace macularium::ui
