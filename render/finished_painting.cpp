/*
 * Paints through a painter held by a unique_ptr, which a std::bad_alloc releases without
 * destroying it; any other exit destroys the painter as usual.
 */
#include "render/finished_painting.hpp"

#include <QPainter>

#include <memory>
#include <new>

namespace macularium::render {

void paintFinished(QPaintDevice& device, const std::function<void(QPainter&)>& paint) {
    auto painter = std::make_unique<QPainter>(&device);
    try {
        paint(*painter);
        painter->end();
    } catch (const std::bad_alloc&) {
        static_cast<void>(painter.release());  // NOLINT(bugprone-unused-return-value)
        throw;
    }
}

}  // namespace macularium::render
