/*
 * Paints a child window's border and background, then gives the subclass a painter shifted and
 * clipped to the inside.
 */
#include "ui/shell/bordered_child.hpp"

#include <QPainter>

namespace macularium::ui {

namespace {

const QColor lightGray{192, 192, 192};

}  // namespace

BorderedChild::BorderedChild(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BorderedChild::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), lightGray);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.translate(1, 1);
    painter.setClipRect(rect().adjusted(0, 0, -2, -2));
    paintClient(painter);
}

}  // namespace macularium::ui
