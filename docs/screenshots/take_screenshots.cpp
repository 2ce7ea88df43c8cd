// Shows the program's main frame with a data file, its date dialog, a report and the help window,
// as a user sees them, and saves a picture of each: run by scripts/make-screenshots.sh on a
// virtual X display. Usage: take_screenshots DATA_FILE OBSERVERS_LIST OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

#include "core/clock.hpp"
#include "io/file_store.hpp"
#include "ui/dialogs/czech_translations.hpp"
#include "ui/dialogs/preview_protocol_printer.hpp"
#include "ui/dialogs/widget_prompter.hpp"
#include "ui/shell/application.hpp"
#include "ui/shell/help_window.hpp"
#include "ui/shell/main_frame.hpp"

using namespace macularium;
using namespace macularium::ui;

namespace {

int failures = 0;

// The screen where the window lies: dialogs drawn over the frame are in the picture too.
void grab(const QWidget& window, const QString& path) {
    QApplication::processEvents();
    const QRect area = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!shot.save(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        ++failures;
    }
}

// Runs a command that opens a modal box, takes the picture once it shows and closes it.
void withModal(const std::function<void()>& open, const QWidget& frame, const QString& path) {
    QTimer::singleShot(700, [&frame, path] {
        grab(frame, path);
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        } else {
            std::fprintf(stderr, "no box for %s\n", qPrintable(path));
            ++failures;
        }
    });
    open();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: take_screenshots DATA_FILE OBSERVERS_LIST OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir out(arguments[3]);
    installCzechTranslations(app);
    const io::FileStore files;
    const SystemClock clock;
    WidgetPrompter prompter;
    PreviewProtocolPrinter protocols;
    const ObserversAtStart observers = readObservers(files, arguments[2]);
    MainFrame frame(DrawingServices{prompter, files, clock, observers.table, protocols});
    frame.setGeometry(0, 0, 1000, 720);
    frame.show();
    frame.openPath(arguments[1]);
    // The file's first observation, the one with most groups.
    DrawingWindow& window = *frame.activeDrawingWindow();
    while (window.document().observations().current() != window.document().observations().begin()) {
        window.document().previousObservation();
    }
    window.setGeometry(10, 10, 560, 560);

    QTimer::singleShot(1000, [&] {
        grab(frame, out.filePath("hlavni-okno.png"));
        withModal([&] { window.execute(Command::EditHeader); }, frame,
                  out.filePath("dialog-datum.png"));
        withModal([&] { window.execute(Command::EvaluateDrawing); }, frame,
                  out.filePath("vyhodnoceni.png"));
        frame.help().setGeometry(0, 0, 800, 600);
        frame.execute(Command::Help);
        QTimer::singleShot(700, [&] {
            grab(frame.help(), out.filePath("napoveda.png"));
            frame.help().close();
            QApplication::quit();
        });
    });
    QApplication::exec();
    return failures == 0 ? 0 : 1;
}
