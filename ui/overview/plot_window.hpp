#pragma once

#include <QWidget>

#include "plots/plot_view.hpp"
#include "ui/drawing/drawing_window.hpp"

namespace macularium::ui {

// A plot of a file's observations in a window of its own, saved as PNG or SVG.
class PlotWindow final : public QWidget {
    Q_OBJECT

 public:
    PlotWindow(const DrawingServices& services, plots::PlotData plot, const QString& title,
               QWidget* owner);

    plots::PlotView& view() const { return *view_; }
    void savePng();
    void saveSvg();

 private:
    void savePicture(const QString& filter, const QString& suffix, const QByteArray& bytes);

    DrawingServices services_;
    plots::PlotView* view_;
};

}  // namespace macularium::ui
