#pragma once

#include <QGraphicsItem>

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

 private:
    QChart& chart_;
    std::vector<PlotSeries> series_;
    QRectF area_;
};

}  // namespace macularium::plots
