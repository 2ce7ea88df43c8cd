/*
 * Starts the program and ends it. run() builds the services, reads the observers list, shows the
 * frame, reports what went wrong, offers recovery copies, opens the named files and only then
 * enters the main event loop. Each of those steps may run an event loop of its own, so a
 * termination signal can arrive in the middle of them; endedBy carries it to the later steps and
 * to the exit status.
 */
#include "ui/shell/application.hpp"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include <variant>

#include "core/clock.hpp"
#include "io/file_name.hpp"
#include "io/file_store.hpp"
#include "ui/dialogs/captions.hpp"
#include "ui/dialogs/czech_translations.hpp"
#include "ui/dialogs/preview_protocol_printer.hpp"
#include "ui/dialogs/widget_prompter.hpp"
#include "ui/document/recovery.hpp"
#include "ui/shell/desktop_settings.hpp"
#include "ui/shell/main_frame.hpp"
#include "ui/shell/termination_signals.hpp"

namespace macularium::ui {

namespace {

const QString observersFileName = QStringLiteral("obsrvs.dat");

}  // namespace

QStringList observersListPlaces(const QString& programFolder, const QString& userDataFolder) {
    const QDir program(programFolder);
    // The third place is the program's folder joined with a relative path; cleanPath() folds any
    // ".." in it, so messages show a plain path.
    return {program.filePath(observersFileName), QDir(userDataFolder).filePath(observersFileName),
            QDir::cleanPath(program.filePath(QStringLiteral(MACULARIUM_DATA_FROM_PROGRAM "/") +
                                             observersFileName))};
}

QString findObserversList(const QStringList& places) {
    for (const QString& place : places) {
        if (QFileInfo::exists(place)) {
            return place;
        }
    }
    // readObservers() takes the empty path for a missing file, so a program without a list starts
    // with the default table and no message.
    return {};
}

ObserversAtStart readObservers(const io::FileStore& files, const QString& path) {
    if (!QFileInfo::exists(path)) {
        return {};
    }
    // An answer of type QString is the reason the read failed; it becomes the problem that run()
    // shows once the frame is up.
    const auto read = files.readStart(io::nameBytes(path), observersListLimit);
    if (const auto* reason = std::get_if<QString>(&read)) {
        return {ObserverTable{},
                QStringLiteral("Seznam pozorovatelů %1 nelze přečíst: %2")
                    .arg(io::shownName(path), *reason),
                std::nullopt};
    }
    const io::ReadFile& file = std::get<io::ReadFile>(read);
    QByteArrayView bytes = file.bytes;
    // The stamp tells the size of the whole file, the bytes only what was read: a file of 3 MiB
    // yields 1 MiB here and counts as too long.
    const bool tooLong = file.stamp.size > bytes.size();
    if (tooLong) {
        // In "Novak\nSvob" the last line break is at 5, so the first 6 bytes stay and the half
        // name goes. Without any line break lastIndexOf() gives -1, and first(0) leaves an empty
        // view.
        bytes = bytes.first(bytes.lastIndexOf('\n') + 1);  // the last line read whole
    }
    ObserversAtStart observers{
        ObserverTable::parse({reinterpret_cast<const std::uint8_t*>(bytes.data()),
                              static_cast<std::size_t>(bytes.size())}),
        std::nullopt, std::nullopt};
    QStringList warnings;
    if (tooLong || observers.table.cutShort()) {
        // One warning covers both limits, bytes and names. The shift turns the limit into
        // mebibytes: 1048576 >> 20 is 1.
        warnings << QStringLiteral(
                        "Seznam pozorovatelů %1 je delší, než program přečte (nejvýše %2 jmen "
                        "a %3 MiB). Načetla se jen jeho první jména (%4).")
                        .arg(io::shownName(path), QString::number(ObserverTable::maxFromFile),
                             QString::number(observersListLimit >> 20),
                             QString::number(observers.table.observerCount()));
    }
    const std::vector<std::string> outside = observers.table.entriesOutsideCp1250();
    if (!outside.empty()) {
        QStringList names;
        for (const std::string& name : outside) {
            names << QString::fromStdString(name);
        }
        warnings << QStringLiteral(
                        "Seznam pozorovatelů %1 obsahuje jména se znaky, které datový soubor "
                        "neumí uložit (mimo kódování Windows-1250). Dialog Datum je "
                        "nepřijme:\r%2")
                        .arg(io::shownName(path), names.join(u'\r'));
    }
    // Both warnings can apply to one file; they then share a single message box, with a blank line
    // between them.
    if (!warnings.isEmpty()) {
        observers.warning = warnings.join(QStringLiteral("\r\r"));
    }
    return observers;
}

void endOnTerminationSignals(const TerminationSignals& terminations, MainFrame& frame,
                             std::optional<int>& endedBy) {
    // The frame is the connection's context, so the connection ends with it. endedBy is held by
    // reference and must outlive the frame's event loops.
    QObject::connect(&terminations, &TerminationSignals::received, &frame,
                     [&frame, &endedBy](int signalNumber) {
                         // The copies are written before the loops are told to end. SIGTERM,
                         // number 15, then gives the status 143.
                         frame.writeRecoveryCopies();
                         endedBy = 128 + signalNumber;
                         // Every event loop ends, a question's too; none starts again.
                         QCoreApplication::exit(*endedBy);
                     });
}

int Application::run(const QList<QByteArray>& files) {
    // Lower case, as the user's folders of Linux programs are: ~/.local/share/macularium.
    QApplication::setApplicationName(QStringLiteral("macularium"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.macularium.Macularium"));
    QApplication::setWindowIcon(QIcon(programIconPath));
    installCzechTranslations(*QCoreApplication::instance());

    const io::FileStore store;
    const SystemClock clock;
    WidgetPrompter prompter;
    PreviewProtocolPrinter protocols;
    const ObserversAtStart observers = readObservers(
        store, findObserversList(observersListPlaces(
                   QCoreApplication::applicationDirPath(),
                   QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))));

    // The frame keeps pointers to settings and recovery. Locals are destroyed in reverse order, so
    // both must be declared before the frame to outlive it.
    DesktopSettings settings;
    RecoveryFolder recovery(defaultRecoveryFolder(), recoveryIntervalFromEnvironment());
    MainFrame frame(DrawingServices{prompter, store, clock, observers.table, protocols});
    frame.restoreGeometry(settings.frameGeometry());
    frame.rememberIn(settings);
    frame.keepRecoveryCopiesIn(recovery);
    std::optional<int> endedBy;
    TerminationSignals terminations;
    endOnTerminationSignals(terminations, frame, endedBy);
    frame.show();
    // The messages wait until the frame is shown, so that they have a visible window to belong to.
    if (observers.problem) {
        prompter.showMessage(&frame, errorCaption, *observers.problem, MessageKind::Error);
    }
    if (observers.warning) {
        prompter.showMessage(&frame, warningCaption, *observers.warning, MessageKind::Warning);
    }
    if (const auto& failure = recovery.failure()) {
        prompter.showMessage(
            &frame, warningCaption,
            QStringLiteral("Záložní kopie neuložených dat nelze ukládat do složky %1: %2.")
                .arg(io::shownName(recovery.path()), *failure),
            MessageKind::Warning);
    }
    frame.offerRecoveryCopies();
    for (const QByteArray& path : files) {
        // openPath() can run an event loop while it reads, so the signal is looked for again
        // before each file.
        if (!endedBy) {
            frame.openPath(path);
        }
    }
    // A signal that came while the program was starting has ended no loop yet.
    const int status = endedBy ? *endedBy : QApplication::exec();
    // Reached after a signal as well as after an ordinary close, so the geometry is kept in both
    // cases.
    settings.setFrameGeometry(frame.saveGeometry());
    return status;
}

}  // namespace macularium::ui
