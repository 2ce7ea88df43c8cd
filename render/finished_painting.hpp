#pragma once

#include <functional>

class QPaintDevice;
class QPainter;

namespace macularium::render {

// Paints on the device and ends the painting, where a PDF or an SVG is written out and the memory
// may run out as well as in the painting. A std::bad_alloc then goes to the caller and leaves the
// painter as it was, deliberately not destroyed: its destructor would end the painting again
// during the unwinding, and a second failure there ends the process.
void paintFinished(QPaintDevice& device, const std::function<void(QPainter&)>& paint);

}  // namespace macularium::render
