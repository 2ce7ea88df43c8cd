#pragma once

// A canvas that checks instead of drawing: every point the renderer hands it lies within the
// coordinate limit (plus the client area it is drawn into), so no value a file holds can make a
// coordinate overflow or wrap.

#include <cstdlib>
#include <string>

#include "fuzz/properties.hpp"
#include "ui/drawing/canvas.hpp"
#include "ui/drawing/drawing_layout.hpp"

namespace macularium::fuzz {

class BoundsCanvas final : public ui::Canvas {
 public:
    // clientSide: the larger side of the client area drawn into.
    explicit BoundsCanvas(int clientSide) : bound_(ui::coordinateLimit + 2 * clientSide + 100) {}

    void setPen(const QColor&) override {}
    void setPenWidth(int) override {}
    void setBrush(const QColor&) override {}
    void setTextColor(const QColor&) override {}
    void setBackgroundColor(const QColor&) override {}
    void ellipse(const ui::Box& box) override { check(box); }
    void rectangle(const ui::Box& box) override { check(box); }
    void moveTo(QPoint point) override { check(point); }
    void lineTo(QPoint point) override { check(point); }
    void textOut(QPoint point, const QString&) override { check(point); }

 private:
    void check(int value) const {
        if (std::abs(value) > bound_) {
            require("a coordinate of " + std::to_string(value) + " lies beyond the limit");
        }
    }
    void check(QPoint point) const {
        check(point.x());
        check(point.y());
    }
    void check(const ui::Box& box) const {
        check(box.left);
        check(box.top);
        check(box.right);
        check(box.bottom);
    }

    int bound_;
};

}  // namespace macularium::fuzz
