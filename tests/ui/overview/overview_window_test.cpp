/*
 * Checks the table of observations, the plots and the monthly report that belong to one drawing
 * window. The fixture loads that window with three observations; the tests change them through its
 * document and read the result from the other windows without asking for a refresh, while Return
 * or a double-click in the table carries the choice back to the drawing. Prompts are answered from
 * queues filled beforehand. Windows that close are destroyed by deferred deletion, which the tests
 * have to deliver themselves before they check that a window is gone.
 */
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/observer_table.hpp"
#include "evaluation/monthly_report.hpp"
#include "io/file_store.hpp"
#include "tests/core/test_clock.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "tests/ui/support/scripted_prompter.hpp"
#include "tests/ui/support/scripted_services.hpp"
#include "ui/overview/monthly_window.hpp"
#include "ui/overview/overview_model.hpp"
#include "ui/overview/overview_window.hpp"
#include "ui/overview/plot_window.hpp"

namespace macularium::ui {
namespace {

using test::ScriptedPrompter;

// Columns of the table.
constexpr int dateColumn = 0;
constexpr int observerColumn = 2;
constexpr int rColumn = 8;
constexpr int ispColumn = 18;
constexpr int checkColumn = 19;

// Only the angle and the number of spots vary. The result is dereferenced at once, so the values
// passed must be ones that fromDegrees accepts.
GroupInput input(double qDegrees, std::int16_t spots) {
    return *GroupInput::fromDegrees(qDegrees, 0.3, 1, spots, 0);
}

// A deferred deletion waits as a posted event until an event loop handles it. Sending the events
// of this type, with null standing for every receiver, destroys the waiting objects at once.
void deleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class OverviewTest : public testing::Test, public test::ScriptedServices {
 protected:
    OverviewTest() : ScriptedServices({2024, 3, 10, 9, 0}) {}

    QTemporaryDir folder;
    // Becomes null by itself when the window is destroyed, which lets tests see that it is gone
    // and lets TearDown run after a test that closed it.
    QPointer<DrawingWindow> drawing;

    // A file of three observations of March 2024, out of date order: the 5th with 2 groups of
    // 3 spots (r 26), the 2nd with none, the 8th with one group of 7 (r 17), its Inter-Sol
    // counts entered. The last is on display.
    void SetUp() override {
        ObservationList list;
        const std::pair<int, std::vector<std::int16_t>> days[] = {{5, {3, 3}}, {2, {}}, {8, {7}}};
        for (const auto& [day, spots] : days) {
            Observation obs = Observation::create(clock);
            // The month counts from zero here: 2 is March.
            obs.date = {static_cast<std::uint16_t>(day), 2024, 2};
            // r is ten for each group plus the spots: 10 · 2 + 3 + 3 = 26 for the 5th and 10 + 7 =
            // 17 for the 8th.
            for (const std::int16_t f : spots) {
                SpotGroup group;
                group.spots = f;
                obs.groups.push_back(group);
            }
            list.append(obs);
        }
        // Refers into the list, so the changes through it have to come before the list is moved
        // into the window.
        Observation& last = *std::prev(list.end());
        // One group and 2 + 5 = 7 spots, the same as drawn, so this observation passes the check;
        // 1 + 2 + 5 gives the 8 expected in its Inter-Sol column.
        storeInterSol(last, {1, 2, 5, 0, 0, 2});
        last.observer = *ObserverName::fromUtf8("Dvořák");
        drawing = new DrawingWindow(services, std::move(list), folder.path());
    }

    void TearDown() override {
        // Does nothing when the test has already destroyed the window, since the pointer is then
        // null.
        delete drawing.data();
        deleteClosed();
    }

    // Calling it again for the same drawing returns the window already there, so tests may call it
    // freely.
    OverviewWindow& overview() { return OverviewWindow::showFor(*drawing, services); }

    // The table's texts in one column, top to bottom.
    static QStringList column(const OverviewWindow& window, int c) {
        QStringList texts;
        // The model the view shows, not the one underneath, so the rows come in the sorted order
        // the user sees.
        const QAbstractItemModel* shown = window.table().model();
        for (int row = 0; row < shown->rowCount(); ++row) {
            texts << shown->index(row, c).data().toString();
        }
        return texts;
    }

    // The row as displayed, which changes with sorting; -1 when there is no current row.
    static int selectedRow(const OverviewWindow& window) {
        return window.table().selectionModel()->currentIndex().row();
    }
};

TEST_F(OverviewTest, OneRowPerObservationInFileOrderWithItsOwnCheck) {
    OverviewWindow& window = overview();
    EXPECT_EQ(column(window, dateColumn), (QStringList{"2024-03-05", "2024-03-02", "2024-03-08"}));
    EXPECT_EQ(column(window, 1), (QStringList{"09:00", "09:00", "09:00"}));
    EXPECT_EQ(column(window, observerColumn), (QStringList{"unknow", "unknow", "Dvořák"}));
    EXPECT_EQ(column(window, rColumn), (QStringList{"26", "0", "17"}));
    EXPECT_EQ(column(window, ispColumn), (QStringList{"", "", "8"}));
    // Only the last one's counts agree with its drawing (1 group, 7 spots); the window's own
    // check was never run.
    EXPECT_EQ(column(window, checkColumn), (QStringList{"ne", "ne", "ano"}));
    EXPECT_FALSE(drawing->document().dataCheckPassed());
    EXPECT_EQ(window.table().model()->headerData(rColumn, Qt::Horizontal).toString(), "r");
    EXPECT_EQ(selectedRow(window), 2);
    // Owned by the drawing window, yet a window of its own outside the frame's routing.
    EXPECT_EQ(window.parentWidget(), drawing.data());
    EXPECT_TRUE(window.isWindow());
    // Asking again must not open a second window.
    EXPECT_EQ(&OverviewWindow::showFor(*drawing, services), &window);
}

TEST_F(OverviewTest, SortsByAnyColumnAndKeepsTheCurrentRowSelected) {
    OverviewWindow& window = overview();
    window.table().sortByColumn(rColumn, Qt::DescendingOrder);
    EXPECT_EQ(column(window, rColumn), (QStringList{"26", "17", "0"}));
    window.table().sortByColumn(dateColumn, Qt::AscendingOrder);
    EXPECT_EQ(column(window, dateColumn), (QStringList{"2024-03-02", "2024-03-05", "2024-03-08"}));
    window.table().sortByColumn(ispColumn, Qt::DescendingOrder);
    // Only the first row is checked: the other two are both empty, and their order among
    // themselves is not the point here.
    EXPECT_EQ(column(window, ispColumn).front(), "8");
    // Sorted by date, the drawing's next observation is the one shown below it.
    window.table().sortByColumn(dateColumn, Qt::AscendingOrder);
    // Stepping follows the order of the file, not of the table: before the 8th stands the 2nd
    // there, while by date it would be the 5th.
    drawing->document().previousObservation();  // the 2nd
    EXPECT_EQ(selectedRow(window), 0);
}

TEST_F(OverviewTest, FollowsAdditionsDeletionsAndEdits) {
    OverviewWindow& window = overview();
    window.table().sortByColumn(dateColumn, Qt::AscendingOrder);

    // A group of 4 spots added to the 8th: its r and its check change at once.
    prompter.spots.push_back(input(30.0, 4));
    drawing->document().addGroup();
    // The 8th now has 2 groups and 7 + 4 = 11 spots: 20 + 11 = 31.
    EXPECT_EQ(column(window, rColumn), (QStringList{"0", "26", "31"}));
    // The Inter-Sol counts still say 1 group and 7 spots, so they no longer agree with the
    // drawing.
    EXPECT_EQ(column(window, checkColumn).back(), "ne");

    // Inter-Sol counts for it.
    prompter.interSols.push_back(InterSolCounts{2, 3, 8, 0, 0, 1});
    drawing->document().enterInterSol();
    EXPECT_EQ(column(window, ispColumn).back(), "13");
    EXPECT_EQ(column(window, checkColumn).back(), "ano");

    // A new observation (dated by the clock, 10 March) comes in at its date and is selected.
    drawing->document().newObservation();
    EXPECT_EQ(column(window, dateColumn),
              (QStringList{"2024-03-02", "2024-03-05", "2024-03-08", "2024-03-10"}));
    EXPECT_EQ(selectedRow(window), 3);

    // Deleting the 5th leaves the others with their own values.
    drawing->document().previousObservation();
    drawing->document().previousObservation();
    drawing->document().previousObservation();
    ASSERT_EQ(drawing->document().observations().current()->date.day, 5);
    // The deletion asks for confirmation, so the answer must be waiting.
    prompter.answers.push_back(Answer::Yes);
    drawing->document().deleteObservation();
    EXPECT_EQ(column(window, dateColumn), (QStringList{"2024-03-02", "2024-03-08", "2024-03-10"}));
    EXPECT_EQ(column(window, rColumn), (QStringList{"0", "31", "0"}));
    EXPECT_EQ(column(window, ispColumn), (QStringList{"", "13", ""}));
}

TEST_F(OverviewTest, ReturnOrDoubleClickShowsThatObservation) {
    OverviewWindow& window = overview();
    window.table().sortByColumn(dateColumn, Qt::AscendingOrder);
    QTableView& table = window.table();
    window.activateWindow();
    // Activation is asynchronous, and the table gets the keyboard focus only once its window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    table.setFocus();
    // Moving the current row alone is not what shows an observation; the key press that follows
    // does.
    table.setCurrentIndex(table.model()->index(1, 0));  // the 5th
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(drawing->document().observations().current()->date.day, 5);
    EXPECT_EQ(drawing->document().observations().current()->groupCount(), 2u);
    table.setCurrentIndex(table.model()->index(2, 0));  // the 8th, by the keypad's Enter
    QTest::keyClick(&table, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(drawing->document().observations().current()->date.day, 8);

    // The rectangle is in the viewport's coordinates, so the mouse events below go to the viewport
    // and not to the table.
    const QRect cell = table.visualRect(table.model()->index(0, rColumn));  // the 2nd
    // What a double-click delivers: a click, a press and the double-click.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(drawing->document().observations().current()->date.day, 2);
    EXPECT_EQ(selectedRow(window), 0);
}

TEST_F(OverviewTest, ClosesWithItsDrawingWindow) {
    // Guarded pointers, because the objects they point to are destroyed during the test and the
    // checks at the end must not touch freed memory.
    QPointer<OverviewWindow> window = &overview();
    QPointer<PlotWindow> plot = window->openRPlot();
    QPointer<MonthlyWindow> monthly = window->openMonthly();
    ASSERT_TRUE(drawing->close());
    // Closing only schedules the deletion; without this the pointers would still be set.
    deleteClosed();
    EXPECT_TRUE(drawing.isNull());
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(plot.isNull());
    EXPECT_TRUE(monthly.isNull());
}

// Deleting the last observation closes the drawing window; until then the table holds no row
// of the observation that is gone.
TEST_F(OverviewTest, LastObservationDeletedEmptiesTheTableBeforeTheWindowCloses) {
    QPointer<OverviewWindow> window = &overview();
    for (int i = 0; i < 3; ++i) {
        prompter.answers.push_back(Answer::Yes);
        drawing->document().deleteObservation();
        // Both the model and what the view shows must shrink with each deletion: 2, 1, then 0
        // rows.
        EXPECT_EQ(window->model().rowCount(), 2 - i);
        EXPECT_EQ(window->table().model()->rowCount(), 2 - i);
        EXPECT_FALSE(window.isNull());
    }
    // Makes the table paint itself while it is empty and its window still waits for deletion, so a
    // leftover reference to a removed observation would be used here.
    window->table().viewport()->grab();
    deleteClosed();
    EXPECT_TRUE(drawing.isNull());
    EXPECT_TRUE(window.isNull());
}

TEST_F(OverviewTest, PlotWindowSavesPngAndSvgAndSaysWhyItCannot) {
    PlotWindow* plot = overview().openButterfly();
    const QString png = folder.filePath(QStringLiteral("motyl.png"));
    prompter.fileNames.push_back(png);
    plot->savePng();
    QFile saved(png);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The start of the PNG signature. The hexadecimal escape ends before the P, which is not a
    // hexadecimal digit.
    EXPECT_TRUE(saved.read(8).startsWith("\x89PNG"));
    const QString svg = folder.filePath(QStringLiteral("motyl.svg"));
    prompter.fileNames.push_back(svg);
    plot->saveSvg();
    QFile vector(svg);
    ASSERT_TRUE(vector.open(QIODevice::ReadOnly));
    EXPECT_TRUE(vector.readAll().contains("<title>Motýlkový diagram</title>"));
    EXPECT_EQ(prompter.fileDialogs.back().defaultSuffix, "svg");

    // The subfolder was never created, so the file cannot be written.
    prompter.fileNames.push_back(folder.filePath(QStringLiteral("chybí/graf.png")));
    plot->savePng();
    const auto messages = prompter.promptsOf("message");
    // Exactly one message: the two successful saves above must have shown none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Soubor ")) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains("nelze uložit")) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
}

TEST_F(OverviewTest, MonthlyReportOfTheShownMonthFollowsEditsAndSaves) {
    MonthlyWindow* monthly = overview().openMonthly();
    EXPECT_EQ(monthly->report().year, 2024);
    // The report counts months from one, unlike the date of an observation, where March is 2.
    EXPECT_EQ(monthly->report().month, 3);
    EXPECT_EQ(monthly->report().observingDays, 3);
    EXPECT_EQ(monthly->windowTitle(),
              "Měsíční přehled " + QString::fromStdString(monthText(2024, 3)) + " – nová data");
    QTableWidget& table = monthly->table();
    ASSERT_EQ(table.rowCount(), 4);  // three days and the means
    EXPECT_EQ(table.item(0, 0)->text(), "2024-03-02");
    EXPECT_EQ(table.item(3, 0)->text(), "průměr");
    EXPECT_EQ(table.item(3, 7)->text(), "14.3");  // r: (0 + 26 + 17) / 3

    drawing->document().newObservation();  // 10 March, r 0
    EXPECT_EQ(monthly->report().observingDays, 4);
    // The new day adds a row, so the means move from row 3 to row 4: (0 + 26 + 17 + 0) / 4 =
    // 10.75, shown as 10.8.
    EXPECT_EQ(table.item(4, 7)->text(), "10.8");

    const QString path = folder.filePath(QStringLiteral("brezen.csv"));
    prompter.fileNames.push_back(path);
    monthly->saveCsv(';');
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file must equal the generated text byte for byte; it is read without text mode, so
    // changed line ends would show.
    EXPECT_EQ(saved.readAll().toStdString(), monthlyCsv(monthly->report(), ';'));

    // A month without observations has no day rows, which leaves a single row in the table.
    monthly->setMonth(2024, 2);
    EXPECT_EQ(monthly->report().observingDays, 0);
    EXPECT_EQ(table.rowCount(), 1);
}

}  // namespace
}  // namespace macularium::ui
