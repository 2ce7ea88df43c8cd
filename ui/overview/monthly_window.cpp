/*
 * Computes the report of one month, shows it in a table and hands the same report to the save
 * buttons. A new month in the date field and a change of the observations both lead to showReport,
 * which replaces report_ and fills the table from it. The save methods format report_ as it stands
 * and compute nothing anew, so a saved file holds the month last shown. The constructor therefore
 * ends with a first call of showReport.
 */
#include "ui/overview/monthly_window.hpp"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/overview/saving.hpp"

namespace macularium::ui {

MonthlyWindow::MonthlyWindow(const DrawingServices& services, const DrawingWindow& drawing,
                             QWidget* owner)
    : QWidget(owner, Qt::Window),
      services_(services),
      drawing_(drawing),
      month_(new QDateEdit),
      days_(new QLabel),
      table_(new QTableWidget) {
    // Closing deletes the window, so a pointer to it must not be used afterwards. The connections
    // made with it as receiver or context end with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Měsíční přehled"));
    month_->setDisplayFormat(QStringLiteral("MM/yyyy"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    auto* comma = new QPushButton(QStringLiteral("CSV (&,)…"));
    auto* semicolon = new QPushButton(QStringLiteral("CSV (&;)…"));
    auto* text = new QPushButton(QStringLiteral("&Text…"));
    connect(comma, &QPushButton::clicked, this, [this] { saveCsv(','); });
    connect(semicolon, &QPushButton::clicked, this, [this] { saveCsv(';'); });
    connect(text, &QPushButton::clicked, this, &MonthlyWindow::saveText);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Měsíc:"));
    // The buddy makes the label's mnemonic, Alt+M, move the focus to the month field.
    label->setBuddy(month_);
    top->addWidget(label);
    top->addWidget(month_);
    top->addWidget(days_);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Uložit:")));
    top->addWidget(comma);
    top->addWidget(semicolon);
    top->addWidget(text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    resize(1100, 500);

    const UtDateTime shown = utDateTime(drawing.document().observations().current()->date,
                                        drawing.document().observations().current()->time);
    // The month of UtDateTime counts from 0 and that of QDate from 1, so 0 becomes 1, January. Day
    // 1 exists in every month; showReport reads only the year and the month.
    month_->setDate(QDate(shown.date.year, shown.date.month + 1, 1));
    // Connected after the date is set, so that setting it does not compute a report that the call
    // below computes again.
    connect(month_, &QDateEdit::dateChanged, this, &MonthlyWindow::showReport);
    connect(&drawing.document(), &ObservationDocument::observationsChanged, this,
            &MonthlyWindow::showReport);
    showReport();
}

void MonthlyWindow::setMonth(int year, int month) {
    // No call of showReport is needed here: a date that differs from the one shown emits
    // dateChanged, which leads there.
    month_->setDate(QDate(year, month, 1));
}

void MonthlyWindow::showReport() {
    const ObservationList& list = drawing_.document().observations();
    // With no observations the earlier report, title and table stay as they are.
    if (list.empty()) {
        return;
    }
    std::vector<const Observation*> observations;
    observations.reserve(list.size());
    for (const Observation& obs : list) {
        observations.push_back(&obs);
    }
    report_ = monthlyReport(observations, month_->date().year(), month_->date().month());
    // Both texts go into one call of arg, which replaces the two places at once, so a percent sign
    // with a digit in the file name is not taken for a place to fill.
    setWindowTitle(QStringLiteral("Měsíční přehled %1 – %2")
                       .arg(QString::fromStdString(monthText(report_.year, report_.month)),
                            drawing_.document().shownFileName()));
    days_->setText(QStringLiteral("pozorovací dny: %1").arg(report_.observingDays));
    // Decimal points, as every number the program shows; a spreadsheet gets its commas from
    // the CSV saved with ';'.
    const auto cells = monthlyTable(report_, '.');
    QStringList header;
    for (const std::string& cell : cells.front()) {
        header << QString::fromStdString(cell);
    }
    const auto rows = static_cast<int>(cells.size()) - 1;
    // Clearing drops the header labels along with the items, and labels are set only for columns
    // that exist; hence the order clear, column count, labels.
    table_->clear();
    table_->setColumnCount(static_cast<int>(header.size()));
    table_->setHorizontalHeaderLabels(header);
    table_->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const auto& line = cells[static_cast<std::size_t>(row) + 1];
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            auto* item = new QTableWidgetItem(
                QString::fromStdString(line[static_cast<std::size_t>(column)]));
            item->setTextAlignment(column == 2 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it at the next clear.
            table_->setItem(row, column, item);
        }
    }
    table_->resizeColumnsToContents();
}

void MonthlyWindow::saveCsv(char separator) {
    saveAs(this, services_, QStringLiteral("Uložení měsíčního přehledu"),
           QStringLiteral("Tabulka CSV (*.csv)"), QStringLiteral("csv"),
           QByteArray::fromStdString(monthlyCsv(report_, separator)));
}

void MonthlyWindow::saveText() {
    saveAs(this, services_, QStringLiteral("Uložení měsíčního přehledu"),
           QStringLiteral("Text (*.txt)"), QStringLiteral("txt"),
           QByteArray::fromStdString(monthlyText(report_)));
}

}  // namespace macularium::ui
