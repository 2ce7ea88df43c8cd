/*
 * Carries out the Canvas operations on a QPainter: the setters only record colours and pen width,
 * and each drawing call hands what it needs to the painter just before it draws.
 */
#pragma once

#include <QColor>
#include <QPoint>

#include "ui/drawing/canvas.hpp"

class QPainter;

namespace macularium::ui {

// Draws on a QPainter (a window, an image or an SVG file) with the painter's font.
class PainterCanvas final : public Canvas {
 public:
    explicit PainterCanvas(QPainter& painter);

    void setPen(const QColor& colour) override;
    void setPenWidth(int units) override;
    void setBrush(const QColor& colour) override;
    void setTextColor(const QColor& colour) override;
    void setBackgroundColor(const QColor& colour) override;

    void ellipse(const Box& box) override;
    void rectangle(const Box& box) override;
    void moveTo(QPoint point) override;
    void lineTo(QPoint point) override;
    void textOut(QPoint topLeft, const QString& text) override;

 private:
    void selectPenAndBrush();

    // Not owned: the painter must outlive the canvas.
    QPainter& painter_;
    QColor pen_{Qt::black};
    int penWidth_ = 1;
    QColor brush_{Qt::white};
    QColor text_{Qt::black};
    QColor background_{Qt::white};
    // Where the next lineTo starts; lineTo itself moves it to its end point.
    QPoint position_;
};

}  // namespace macularium::ui
