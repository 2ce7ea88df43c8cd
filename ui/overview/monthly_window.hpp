#pragma once

#include <QWidget>

#include "evaluation/monthly_report.hpp"
#include "ui/drawing/drawing_window.hpp"

class QDateEdit;
class QLabel;
class QTableWidget;

namespace macularium::ui {

// "Měsíční přehled": the monthly report of a drawing window's file for a chosen month, following
// the file's changes, saved as CSV or as a plain-text table.
class MonthlyWindow final : public QWidget {
    Q_OBJECT

 public:
    MonthlyWindow(const DrawingServices& services, const DrawingWindow& drawing, QWidget* owner);

    void setMonth(int year, int month);
    const MonthlyReport& report() const { return report_; }
    QTableWidget& table() const { return *table_; }

    void saveCsv(char separator);
    void saveText();

 private:
    void showReport();

    DrawingServices services_;
    const DrawingWindow& drawing_;
    MonthlyReport report_;
    QDateEdit* month_;
    QLabel* days_;
    QTableWidget* table_;
};

}  // namespace macularium::ui
