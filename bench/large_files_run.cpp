// Opens, steps through, saves and closes a 100,000-record file in the program (offscreen), then
// opens the odd files a user may come across, and prints the times and the peak memory.
// Usage: large_files_run   (QT_QPA_PLATFORM defaults to offscreen)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "bench/sample_chain.hpp"
#include "core/clock.hpp"
#include "core/observer_table.hpp"
#include "io/file_store.hpp"
#include "tests/ui/support/agreeing_prompter.hpp"
#include "tests/ui/support/recording_protocol_printer.hpp"
#include "ui/shell/main_frame.hpp"

namespace {

using namespace macularium;

// Peak resident memory of this process since the last reset, in KiB.
long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line reads like "VmHWM:   12345 kB": stol skips the blanks after the six characters
        // of the label and stops at the unit. Without such a line the result is -1.
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Writing 5 to clear_refs sets the peak back to the present resident size, so peakKiB called right
// afterwards gives what the process holds now. The temporary stream is flushed and closed at the
// end of the statement.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Memory the records themselves take: list nodes, observations, their groups.
double recordMiB(const ObservationList& list) {
    std::size_t bytes = 0;
    for (const Observation& obs : list) {
        // The two pointers stand for the links of a list node. Capacity is counted, not size,
        // because a vector's spare room takes memory too.
        bytes +=
            sizeof(Observation) + 2 * sizeof(void*) + obs.groups.capacity() * sizeof(SpotGroup);
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Opening with WriteOnly truncates, so an existing file is replaced. The QFile destructor closes
// the file, so the bytes are flushed before the caller opens it.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Objects given to deleteLater wait for an event loop, and this program never enters exec, so
// their deletion is delivered by hand.
void deleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Only a default: a platform set by the user stays. It has to be in place before QApplication
    // is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString large = folder.filePath(QStringLiteral("large.zor"));
    {
        const auto& bytes = bench::sampleFile();
        write(large, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<qsizetype>(bytes.size())));
    }

    // The services are declared before the frame and so are destroyed after it.
    ui::test::AgreeingPrompter prompter;
    prompter.saveName = folder.filePath(QStringLiteral("saved.zor"));
    const io::FileStore files;
    const SystemClock clock;
    const ObserverTable observers;
    ui::test::RecordingProtocolPrinter protocols;
    ui::MainFrame frame(ui::DrawingServices{prompter, files, clock, observers, protocols});
    frame.show();
    QCoreApplication::processEvents();

    // Reset once the empty window has been shown, so the cost of starting up is in the baseline
    // and not in the peak measured for the file.
    resetPeak();
    const long before = peakKiB();
    QElapsedTimer timer;
    timer.start();
    frame.openPath(large);
    // restart returns the time so far and begins the next measurement, so open, steps, save and
    // close follow each other without a gap.
    const qint64 openMs = timer.restart();
    ui::DrawingWindow* window = frame.activeDrawingWindow();
    if (window == nullptr) {
        std::fprintf(stderr, "the large file opened no window\n");
        return 1;
    }
    const std::size_t records = window->observations().size();
    const double inMemory = recordMiB(window->observations());
    for (int i = 0; i < 1000; ++i) {
        window->previousObservation();
        // Handling the events after every step keeps the repaints it causes inside the measured
        // time.
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < 1000; ++i) {
        window->nextObservation();
        QCoreApplication::processEvents();
    }
    const qint64 stepMs = timer.restart();
    window->saveAs();
    const qint64 saveMs = timer.restart();
    frame.closeAllWindows();
    // Deleting the closed windows belongs to the time for closing.
    deleteClosed();
    const qint64 closeMs = timer.restart();
    // The highest point since the reset, over opening, stepping, saving and closing together, less
    // the baseline; KiB become MiB.
    const double peak = static_cast<double>(peakKiB() - before) / 1024.0;
    // Three times the records plus a fixed 64 MiB: records of 100 MiB allow a peak of 364 MiB.
    const double bound = 3 * inMemory + 64;
    std::printf(
        "%zu records, %.1f MiB in memory; open %lld ms, 2000 steps %lld ms, save %lld ms, "
        "close %lld ms; peak memory above the empty program %.1f MiB (bound %.1f MiB): %s\n",
        records, inMemory, static_cast<long long>(openMs), static_cast<long long>(stepMs),
        static_cast<long long>(saveMs), static_cast<long long>(closeMs), peak, bound,
        peak < bound ? "within" : "ABOVE");

    // The fixed seed makes the same noise on every run; each byte is the low eight bits of one
    // draw.
    std::mt19937 random(7);
    QByteArray noise(1 << 20, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFFU);
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } odd[] = {
        {"a 0-byte file", {}},
        {"a file that is only a signature", QByteArray("ZOR5")},
        {"1 MiB of random bytes", noise},
        {"20 MB of zeros", QByteArray(20'000'000, '\0')},
    };
    int slow = 0;
    for (const auto& file : odd) {
        const QString path = folder.filePath(QStringLiteral("odd.zor"));
        write(path, file.bytes);
        // The prompter's count runs on over all the files, so the difference from this value gives
        // the messages of one file.
        const int messagesBefore = prompter.messages;
        timer.restart();
        frame.openPath(path);
        const qint64 ms = timer.elapsed();
        const auto windows = frame.drawingWindows();
        // The windows of earlier files were closed before this open, so the front one belongs to
        // this file. No window counts as 0 observations.
        const std::size_t opened = windows.isEmpty() ? 0 : windows.front()->observations().size();
        std::printf(
            "%s: %lld ms, %s, %d message(s): %s\n", file.name, static_cast<long long>(ms),
            windows.isEmpty() ? "no window" : (std::to_string(opened) + " observations").c_str(),
            prompter.messages - messagesBefore, qPrintable(prompter.lastMessage.left(120)));
        // Only the time is judged, and 2000 ms exactly still passes; windows and messages are just
        // printed.
        slow += ms > 2000 ? 1 : 0;
        frame.closeAllWindows();
        deleteClosed();
    }
    // The exit status is 0 only when the peak stayed below the bound and no odd file was slow, so
    // a script can check the run.
    return peak < bound && slow == 0 ? 0 : 1;
}
