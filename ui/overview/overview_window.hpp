#pragma once

#include <QWidget>

#include "ui/drawing/drawing_window.hpp"

class QTableView;

namespace macularium::ui {

class MonthlyWindow;
class OverviewModel;
class PlotWindow;

// "Přehled pozorování": every observation of a drawing window's file in a sortable table that
// follows the file's changes. A top-level window owned by the drawing window and closed with it,
// outside the frame, so the frame's keys keep their meaning; double-click or Return shows an
// observation in the drawing window. The plots and the monthly report open from here.
class OverviewWindow final : public QWidget {
    Q_OBJECT

 public:
    // The window's overview, opened if it has none yet, raised.
    static OverviewWindow& showFor(DrawingWindow& drawing, const DrawingServices& services);

    QTableView& table() const { return *table_; }
    OverviewModel& model() const { return *model_; }

    PlotWindow* openRPlot();
    PlotWindow* openButterfly();
    MonthlyWindow* openMonthly();

 private:
    OverviewWindow(DrawingWindow& drawing, const DrawingServices& services);
    void showChanges();
    void showRow(const QModelIndex& index);
    PlotWindow* openPlot(bool butterfly);
    QString fileTitle() const;

    DrawingWindow& drawing_;
    DrawingServices services_;
    OverviewModel* model_;
    QTableView* table_;
};

}  // namespace macularium::ui
