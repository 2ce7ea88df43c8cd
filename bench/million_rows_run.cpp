// A large file in the program (offscreen): how the open reports its progress and answers Cancel in
// each of its stages, how much memory a cancelled open leaves, and how long the overview takes to
// sort by each column. Prints one line for each measurement.
// Usage: million_rows_run FILE.zor   (a file of bench/make_archive; QT_QPA_PLATFORM defaults to
// offscreen)

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "astro/load.hpp"
#include "core/clock.hpp"
#include "core/observer_table.hpp"
#include "io/data_file_opening.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"
#include "tests/ui/support/agreeing_prompter.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "ui/overview/overview_model.hpp"
#include "ui/overview/overview_window.hpp"
#include "ui/shell/main_frame.hpp"

namespace {

using namespace macularium;

// Resident memory of this process now, in MiB.
double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return static_cast<double>(std::stol(line.substr(6))) / 1024.0;
        }
    }
    return -1;
}

// User and system time of the process or of this thread.
double processorSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void deleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The stages of the open as the reading thread meets them, in seconds from the start.
struct Stages {
    double read = 0;
    double parsed = 0;
    double computed = 0;
};

Stages stagesOf(const QByteArray& path, const Clock& clock) {
    const io::FileStore files;
    QElapsedTimer timer;
    timer.start();
    Stages stages;
    auto read = files.read(path);
    stages.read = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    const QByteArray& bytes = std::get<io::ReadFile>(read).bytes;
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
    {
        const DataFileContents parsed = readDataFile(data, clock);
        stages.parsed = static_cast<double>(timer.nsecsElapsed()) * 1e-9 - stages.read;
        timer.restart();
    }
    const DataFileContents computed = readObservations(data, clock);
    stages.computed = static_cast<double>(timer.nsecsElapsed()) * 1e-9 - stages.parsed;
    return stages;
}

// An open on a thread of its own cancelled after that many seconds: how long the stage took to
// stop, to free what it had, and to give the memory back.
struct Stop {
    double stopped = 0;
    double freed = 0;
    double trimmed = 0;
};

Stop cancelledOnThread(const QByteArray& path, const Clock& clock, double after) {
    const io::FileStore files;
    LoadProgress progress;
    std::atomic<qint64> returned{0};
    std::atomic<qint64> freed{0};
    std::atomic<qint64> trimmed{0};
    qint64 cancelledAt = 0;
    QElapsedTimer timer;
    timer.start();
    {
        std::jthread worker([&] {
            auto opened =
                io::openDataFile(files, path, clock, OrientationSource::Recompute, &progress);
            returned = timer.nsecsElapsed();
            opened = QString();
            freed = timer.nsecsElapsed();
            ::malloc_trim(0);
            trimmed = timer.nsecsElapsed();
        });
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        cancelledAt = timer.nsecsElapsed();
        progress.cancelled = true;
    }
    const auto seconds = [](qint64 from, qint64 to) {
        return static_cast<double>(to - from) * 1e-9;
    };
    return Stop{seconds(cancelledAt, returned), seconds(returned, freed), seconds(freed, trimmed)};
}

// What one open in the program showed: the longest the frame went without serving its events,
// when the bar first moved, and for a cancelled open how long it took from Cancel until the open
// was over (its thread ended, the memory given back) and what the process then held.
struct OpenRun {
    double longestPause = 0;
    double firstMove = -1;
    double cancelToEnd = -1;
    double residentAfter = 0;
    bool monotonic = true;
    bool window = false;
};

OpenRun openOnce(ui::MainFrame& frame, const QString& path, double cancelAfter) {
    OpenRun run;
    QElapsedTimer timer;
    QElapsedTimer cancelledAt;
    qint64 lastTick = 0;
    int lastValue = -1;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = timer.nsecsElapsed();
        run.longestPause = std::max(run.longestPause, static_cast<double>(now - lastTick) * 1e-9);
        lastTick = now;
        auto* dialog = frame.findChild<QProgressDialog*>();
        if (dialog == nullptr) {
            return;
        }
        // The bar's value as the frame sets it from the thread's counts.
        const int value = dialog->value();
        if (value > 0 && run.firstMove < 0) {
            run.firstMove = static_cast<double>(now) * 1e-9;
        }
        run.monotonic = run.monotonic && (cancelledAt.isValid() || value >= lastValue);
        lastValue = std::max(lastValue, value);
        if (cancelAfter >= 0 && !cancelledAt.isValid() &&
            static_cast<double>(now) * 1e-9 >= cancelAfter) {
            cancelledAt.start();
            dialog->findChild<QPushButton*>()->click();
        }
    });
    timer.start();
    ticks.start(5);
    frame.openPath(path);
    if (cancelledAt.isValid()) {
        run.cancelToEnd = static_cast<double>(cancelledAt.nsecsElapsed()) * 1e-9;
    }
    run.residentAfter = residentMiB();
    run.window = !frame.drawingWindows().isEmpty();
    return run;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: million_rows_run FILE.zor\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    ui::test::AgreeingPrompter prompter;
    const io::FileStore files;
    const SystemClock clock;
    const ObserverTable observers;
    ui::test::RecordingProtocolPrinter protocols;
    const ui::DrawingServices services{prompter, files, clock, observers, protocols};
    ui::MainFrame frame(services);
    frame.show();
    QCoreApplication::processEvents();

    const Stages stages = stagesOf(io::nameBytes(path), clock);
    ::malloc_trim(0);
    std::printf("stages on a thread of their own: read %.3f s, parsed %.3f s, computed %.3f s\n",
                stages.read, stages.parsed, stages.computed);

    const double residentBefore = residentMiB();
    const struct {
        const char* stage;
        double after;
    } cancels[] = {
        {"reading", stages.read / 2},
        {"parsing", stages.read + stages.parsed / 2},
        {"computing", stages.read + stages.parsed + stages.computed / 2},
    };
    int faults = 0;
    for (const auto& cancel : cancels) {
        const Stop stop = cancelledOnThread(io::nameBytes(path), clock, cancel.after);
        std::printf(
            "on a thread, cancelled at %.3f s (%s): stopped %.3f s later, freed in %.3f s, "
            "malloc_trim %.3f s\n",
            cancel.after, cancel.stage, stop.stopped, stop.freed, stop.trimmed);
        const OpenRun run = openOnce(frame, path, cancel.after);
        std::printf(
            "in the program, Cancel at %.3f s (%s): the open over %.3f s later, longest pause of "
            "the frame %.3f s, bar first moved at %.3f s and %s; resident %.0f MiB before the "
            "open, %.0f MiB after Cancel%s\n",
            cancel.after, cancel.stage, run.cancelToEnd, run.longestPause, run.firstMove,
            run.monotonic ? "never went back" : "WENT BACK", residentBefore, run.residentAfter,
            run.window ? ", A WINDOW OPENED" : "");
        faults += run.window || !run.monotonic ? 1 : 0;
    }

    const OpenRun whole = openOnce(frame, path, -1);
    std::printf("whole open: longest pause of the frame %.3f s, bar first moved at %.3f s, %s\n",
                whole.longestPause, whole.firstMove, whole.monotonic ? "never back" : "WENT BACK");
    ui::DrawingWindow* window = frame.activeDrawingWindow();
    if (window == nullptr) {
        std::fprintf(stderr, "the file opened no window\n");
        return 1;
    }
    ui::OverviewWindow& overview = ui::OverviewWindow::showFor(*window, services);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        for (int column = 0; column < overview.model().columnCount(); ++column) {
            const double all = processorSeconds(RUSAGE_SELF);
            const double gui = processorSeconds(RUSAGE_THREAD);
            timer.start();
            overview.table().sortByColumn(column, order);
            overview.table().viewport()->grab();
            const double wall = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
            std::printf("sort by %s %s: %.3f s, processor %.3f s (%.3f s on the frame's thread)\n",
                        qPrintable(overview.model()
                                       .headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                       .toString()),
                        order == Qt::AscendingOrder ? "ascending" : "descending", wall,
                        processorSeconds(RUSAGE_SELF) - all, processorSeconds(RUSAGE_THREAD) - gui);
        }
    }
    frame.closeAllWindows();
    deleteClosed();
    return faults == 0 ? 0 : 1;
}
