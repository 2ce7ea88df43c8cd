#include "ui/drawing/painter_canvas.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>

namespace macularium::ui {

namespace {

// QPainter strokes a rectangle one pixel wider and higher than its size, so the box's excluded
// right and bottom edges come out right with a size one smaller.
QRect strokedRect(const Box& box) {
    const int left = std::min(box.left, box.right);
    const int top = std::min(box.top, box.bottom);
    const int right = std::max(box.left, box.right);
    const int bottom = std::max(box.top, box.bottom);
    return {left, top, right - left - 1, bottom - top - 1};
}

bool isEmpty(const Box& box) {
    return box.left == box.right || box.top == box.bottom;
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void PainterCanvas::setPen(const QColor& colour) {
    pen_ = colour;
}

void PainterCanvas::setPenWidth(int units) {
    penWidth_ = units;
}

void PainterCanvas::setBrush(const QColor& colour) {
    brush_ = colour;
}

void PainterCanvas::setTextColor(const QColor& colour) {
    text_ = colour;
}

void PainterCanvas::setBackgroundColor(const QColor& colour) {
    background_ = colour;
}

void PainterCanvas::selectPenAndBrush() {
    // A flat cap leaves a line's end point out, as the line operation promises.
    QPen pen(pen_, penWidth_);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.setBrush(brush_);
}

void PainterCanvas::ellipse(const Box& box) {
    if (isEmpty(box)) {
        return;
    }
    selectPenAndBrush();
    painter_.drawEllipse(strokedRect(box));
}

void PainterCanvas::rectangle(const Box& box) {
    if (isEmpty(box)) {
        return;
    }
    selectPenAndBrush();
    painter_.drawRect(strokedRect(box));
}

void PainterCanvas::moveTo(QPoint point) {
    position_ = point;
}

void PainterCanvas::lineTo(QPoint point) {
    if (point != position_) {
        selectPenAndBrush();
        painter_.drawLine(position_, point);
    }
    position_ = point;
}

void PainterCanvas::textOut(QPoint topLeft, const QString& text) {
    // The device's own metrics: a page printed at 1200 dpi measures text in its own dots.
    const QFontMetrics metrics = painter_.fontMetrics();
    painter_.fillRect(
        QRect(topLeft.x(), topLeft.y(), metrics.horizontalAdvance(text), metrics.height()),
        background_);
    painter_.setPen(text_);
    painter_.drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

}  // namespace macularium::ui
