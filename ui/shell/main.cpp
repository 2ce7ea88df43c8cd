#include <QApplication>
#include <QByteArray>
#include <QList>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "render/image_threads.hpp"
#include "ui/shell/application.hpp"
#include "ui/shell/command_line.hpp"

namespace {

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

QList<QByteArray> argumentsOf(int argc, char* argv[]) {
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QByteArray(argv[i]);
    }
    return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace macularium::ui;
    // Help and version before the window system is asked for anything: they need no display.
    const ProgramCommandLine asked = parseProgramCommandLine(argumentsOf(argc, argv));
    if (asked.help) {
        print(stdout, programHelp());
        return 0;
    }
    if (asked.version) {
        print(stdout, programVersion());
        return 0;
    }
    // Beyond a file size limit a write fails and the save says so; by default the signal would
    // end the program and take every window's unsaved data with it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication qtApplication(argc, argv);
    // Qt has taken its own options (-platform, -style …) out of argv; what is left is ours.
    const ProgramCommandLine line = parseProgramCommandLine(argumentsOf(argc, argv));
    if (!line.unknownOptions.isEmpty()) {
        print(stderr, unknownOptionMessage(line.unknownOptions.first()));
        return 2;
    }
    // Before any window: later, with the data of the windows in it, the program could only hang
    // on a thread of Qt's image work that did not start.
    if (!macularium::render::startImageThreads()) {
        print(stderr, QStringLiteral("macularium: nedostatek paměti\n"));
        std::_Exit(1);
    }
    Application application;
    return application.run(line.files);
}
