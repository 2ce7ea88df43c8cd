#pragma once

#include <QGraphicsItem>
#include <QSize>

#include "plots/plot_data.hpp"

class QChart;

namespace macularium::plots {

// Draws a plot's series inside the chart's plot area, mapped through its axes. However many
// points there are, a series costs at most one mark per cell of the pixel grid: Qt Charts' own
// scatter series takes seconds for a hundred thousand points.
class MarkLayer final : public QGraphicsItem {
 public:
    MarkLayer(QChart& chart, std::vector<PlotSeries> series);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The plot area or the axes' ranges changed.
    void refresh();
    // Whether the last paint had to leave the marks out: their image could not be allocated.
    bool marksLost() const { return marksLost_; }

 private:
    void paintMarks(QPainter& painter, QSize size) const;
    void paintLines(QPainter& painter) const;

    QChart& chart_;
    std::vector<PlotSeries> series_;
    QRectF area_;
    bool marksLost_ = false;
};

}  // namespace macularium::plots
