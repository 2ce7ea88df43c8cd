// The overview, its plots and the monthly report on the 100,000-observation file, offscreen:
// each "appears" benchmark builds the window and paints it once.
// Usage: overview_bench [benchmark options]   (QT_QPA_PLATFORM defaults to offscreen)

#include <QApplication>
#include <QChart>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

#include "astro/load.hpp"
#include "bench/sample_chain.hpp"
#include "core/clock.hpp"
#include "core/observer_table.hpp"
#include "evaluation/monthly_report.hpp"
#include "io/file_store.hpp"
#include "plots/plot_view.hpp"
#include "tests/ui/support/agreeing_prompter.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "ui/overview/overview_model.hpp"
#include "ui/overview/overview_window.hpp"

namespace {

using namespace macularium;

// The fixture that the benchmarks share. Members are built in the order they are declared, so
// services must come after the five members it is made from. The window comes after services and
// is therefore destroyed before it.
struct Program {
    ui::test::AgreeingPrompter prompter;
    const io::FileStore files;
    const SystemClock clock;
    const ObserverTable observers;
    ui::test::RecordingProtocolPrinter protocols;
    ui::DrawingServices services{prompter, files, clock, observers, protocols};
    std::unique_ptr<ui::DrawingWindow> window;
    std::vector<const Observation*> inDateOrder;

    Program() {
        window = std::make_unique<ui::DrawingWindow>(
            services, readObservations(bench::sampleFile(), clock).list, QString());
        const std::vector<const ObservationList*> lists = {&window->observations()};
        // The qualified name is needed, because inside the constructor the plain one finds the
        // member. The result holds pointers rather than observations, so the benchmarks must leave
        // the window's list as it is.
        inDateOrder = macularium::inDateOrder(lists);
    }
};

Program& program() {
    // Built at the first call and not before main, because a widget needs the QApplication to
    // exist. The benchmarks that use it call this ahead of their loops, so reading the large file
    // is not timed.
    static Program shared;
    return shared;
}

// No event loop runs here, so a window that asks to be deleted later would stay in memory from
// pass to pass. The null receiver delivers the pending deletions of every object.
void deleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OverviewAppears(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        ui::OverviewWindow& overview = ui::OverviewWindow::showFor(*p.window, p.services);
        // grab() paints into a pixmap before it returns, so the paint falls within the pass.
        // Closing and deleting the window are timed here too, unlike in the scrolling and sorting
        // runs.
        benchmark::DoNotOptimize(overview.grab());
        overview.close();
        deleteClosed();
    }
    state.counters["rows"] = static_cast<double>(p.window->observations().size());
}
BENCHMARK(BM_OverviewAppears)->Unit(benchmark::kMillisecond);

// Ten pages down the table and one paint after each, the cache of rows emptied before every run.
void BM_OverviewScrollsTenPages(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        ui::OverviewWindow& overview = ui::OverviewWindow::showFor(*p.window, p.services);
        QScrollBar* bar = overview.table().verticalScrollBar();
        // Starting halfway leaves room for ten pages below. The bar clamps its value at the
        // maximum, and from there further steps would paint the same rows again.
        bar->setValue(bar->maximum() / 2);
        state.ResumeTiming();
        for (int page = 0; page < 10; ++page) {
            bar->setValue(bar->value() + bar->pageStep());
            benchmark::DoNotOptimize(overview.table().viewport()->grab());
        }
        state.PauseTiming();
        overview.close();
        deleteClosed();
        // The clock has to be running again when the pass ends, since the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OverviewScrollsTenPages)->Unit(benchmark::kMillisecond);

// A click on the r header of a freshly opened overview: every row is computed for it.
void BM_OverviewSortsByR(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        ui::OverviewWindow& overview = ui::OverviewWindow::showFor(*p.window, p.services);
        state.ResumeTiming();
        // Columns count from 0, so this is the ninth.
        overview.table().sortByColumn(8, Qt::DescendingOrder);
        benchmark::DoNotOptimize(overview.table().viewport()->grab());
        state.PauseTiming();
        overview.close();
        deleteClosed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OverviewSortsByR)->Unit(benchmark::kMillisecond);

// The plot is computed from the observations and its view built anew in each pass, so the time
// covers both as well as the paint and the view's destruction.
void plotAppears(benchmark::State& state, plots::PlotKind kind) {
    Program& p = program();
    for (auto _ : state) {
        plots::PlotView view(plots::plotOf(kind, p.inDateOrder));
        view.resize(960, 600);
        benchmark::DoNotOptimize(view.grab());
    }
}

void BM_RPlotAppears(benchmark::State& state) {
    plotAppears(state, plots::PlotKind::R);
}
BENCHMARK(BM_RPlotAppears)->Unit(benchmark::kMillisecond);

void BM_ButterflyAppears(benchmark::State& state) {
    plotAppears(state, plots::PlotKind::Butterfly);
}
BENCHMARK(BM_ButterflyAppears)->Unit(benchmark::kMillisecond);

// A step of zoom on the r plot already shown: the marks are binned and drawn again.
void BM_RPlotZooms(benchmark::State& state) {
    Program& p = program();
    plots::PlotView view(plots::plotOf(plots::PlotKind::R, p.inDateOrder));
    view.resize(960, 600);
    // The first paint is done ahead of the loop so that only the repaints after a zoom are timed.
    benchmark::DoNotOptimize(view.grab());
    bool in = true;
    for (auto _ : state) {
        // The two factors cancel out (1.25 x 0.8 = 1), so the view is back at its first scale
        // after every second pass however many passes are run.
        view.chart()->zoom(in ? 1.25 : 0.8);
        in = !in;
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_RPlotZooms)->Unit(benchmark::kMillisecond);

// One month of the file (some 230 observations) out of all 100,000.
void BM_MonthlyReport(benchmark::State& state) {
    Program& p = program();
    for (auto _ : state) {
        const MonthlyReport report = monthlyReport(p.inDateOrder, 2010, 6);
        benchmark::DoNotOptimize(monthlyText(report));
        state.counters["rows"] = static_cast<double>(report.rows.size());
    }
}
BENCHMARK(BM_MonthlyReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform when the QApplication is constructed, so the variable must be set
    // before that. A value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
