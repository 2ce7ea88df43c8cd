#pragma once

#include <QByteArray>
#include <QChartView>
#include <QPoint>

#include <optional>

#include "plots/plot_data.hpp"

namespace macularium::plots {

class MarkLayer;

// A plot with Czech axes and a legend. Zoom: drag a rectangle, the wheel, + and -; the right
// button or Home shows everything again. Pan: drag with the middle button, or the arrow keys.
class PlotView final : public QChartView {
    Q_OBJECT

 public:
    explicit PlotView(PlotData plot, QWidget* parent = nullptr);

    // The view as it stands, as PNG or SVG; nothing when the memory did not suffice for the whole
    // picture.
    QByteArray png();
    QByteArray svg();

 protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

 private:
    void axisRangeChanged();

    MarkLayer* layer_ = nullptr;
    std::optional<QPoint> panFrom_;
};

}  // namespace macularium::plots
