/*
 * Shows the observations of a drawing window in a table and links the two in both directions. A
 * change of the document leads to showChanges, which refreshes the model and then selects the row
 * of the observation on display. A double-click or Return leads to showRow, which turns the row
 * into a chain position and asks the document to show it. The plot and monthly windows are opened
 * with this window as owner, so they are destroyed with it.
 */
#include "ui/overview/overview_window.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "evaluation/observation_series.hpp"
#include "io/file_name.hpp"
#include "plots/plot_data.hpp"
#include "ui/overview/monthly_window.hpp"
#include "ui/overview/overview_model.hpp"
#include "ui/overview/plot_window.hpp"

namespace macularium::ui {

OverviewWindow& OverviewWindow::showFor(DrawingWindow& drawing, const DrawingServices& services) {
    // The constructor makes the overview a direct child of the drawing window, so it can be looked
    // up by type there and no pointer to it has to be kept.
    auto* window = drawing.findChild<OverviewWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) {
        window = new OverviewWindow(drawing, services);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

OverviewWindow::OverviewWindow(DrawingWindow& drawing, const DrawingServices& services)
    // Qt::Window, not Qt::Tool: Qt lets the shortcuts of a tool window's parent window fire in it.
    : QWidget(&drawing, Qt::Window),
      drawing_(drawing),
      services_(services),
      model_(new OverviewModel(drawing.document().observations(), this)),
      table_(new QTableView) {
    setAttribute(Qt::WA_DeleteOnClose);
    table_->setModel(model_);
    // File order until a header is clicked.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // Rows of one height and columns as wide as their headers: the view never measures the
    // rows it does not show.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    const QFontMetrics header(table_->horizontalHeader()->font());
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString title =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // Sections exist only once the model is set, so the widths come after it. A title 10
        // pixels wide gets the minimum of 44, one of 40 gets 64.
        table_->setColumnWidth(column, std::max(44, header.horizontalAdvance(title) + 24));
    }
    // The dates are wider than their header, so a sample of the same ten-character form sets the
    // width. The observers' names in column 2 get a fixed width.
    table_->setColumnWidth(0, header.horizontalAdvance(QStringLiteral("0000-00-00")) + 24);
    table_->setColumnWidth(2, 150);
    connect(table_, &QTableView::doubleClicked, this, &OverviewWindow::showRow);
    // Return and the Enter of the keypad are different keys to Qt. The widget context limits both
    // to the time when the table itself has the focus.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, table_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { showRow(table_->currentIndex()); });
    }

    auto* rPlot = new QPushButton(QStringLiteral("Graf &r…"));
    auto* butterfly = new QPushButton(QStringLiteral("&Motýlkový diagram…"));
    auto* monthly = new QPushButton(QStringLiteral("Měsíční &přehled…"));
    connect(rPlot, &QPushButton::clicked, this, &OverviewWindow::openRPlot);
    connect(butterfly, &QPushButton::clicked, this, &OverviewWindow::openButterfly);
    connect(monthly, &QPushButton::clicked, this, &OverviewWindow::openMonthly);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rPlot);
    buttons->addWidget(butterfly);
    buttons->addWidget(monthly);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(1250, 560);

    connect(&drawing.document(), &ObservationDocument::observationsChanged, this,
            &OverviewWindow::showChanges);
    // Gives the new window its title and its first selection, which otherwise would wait for a
    // change of the document.
    showChanges();
}

QString OverviewWindow::fileTitle() const {
    return drawing_.document().shownFileName();
}

// Keeps the table in step with the file and the observation on display selected.
void OverviewWindow::showChanges() {
    setWindowTitle(QStringLiteral("Přehled pozorování – %1").arg(fileTitle()));
    // Has to come before currentRow, which finds an added observation only after the model has
    // taken it in.
    model_->refresh();
    const int current = model_->currentRow();
    if (current < 0) {
        return;
    }
    const QModelIndex shown = model_->index(current, 0);
    // Moves the current cell along with the selection, so Return acts on the row shown. Selecting
    // a row does not call showRow, so this does not go back to the document.
    table_->selectionModel()->setCurrentIndex(
        shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(shown);
}

void OverviewWindow::showRow(const QModelIndex& index) {
    // Return pressed while the table has no current cell arrives here with an invalid index.
    if (!index.isValid()) {
        return;
    }
    // In a sorted table the row differs from the place in the chain, and the document is asked by
    // the latter.
    drawing_.document().showObservationAt(model_->positionAt(index.row()));
}

// Each call opens a further window, with a plot made from the observations of this moment. The
// window deletes itself when closed, so the pointer returned is good only until then.
PlotWindow* OverviewWindow::openPlot(bool butterfly) {
    // inDateOrder takes several lists; the one file is passed as a list of one.
    std::vector<const ObservationList*> lists = {&drawing_.document().observations()};
    const std::vector<const Observation*> observations = inDateOrder(lists);
    auto* window = new PlotWindow(
        services_,
        plots::plotOf(butterfly ? plots::PlotKind::Butterfly : plots::PlotKind::R, observations),
        (butterfly ? QStringLiteral("Motýlkový diagram – %1") : QStringLiteral("Graf r – %1"))
            .arg(fileTitle()),
        this);
    window->show();
    return window;
}

PlotWindow* OverviewWindow::openRPlot() {
    return openPlot(false);
}

PlotWindow* OverviewWindow::openButterfly() {
    return openPlot(true);
}

MonthlyWindow* OverviewWindow::openMonthly() {
    // Gets the drawing window itself instead of a list of observations, because it connects to the
    // document's changes on its own.
    auto* window = new MonthlyWindow(services_, drawing_, this);
    window->show();
    return window;
}

}  // namespace macularium::ui
