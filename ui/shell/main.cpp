#include <QApplication>

#include <cstdio>

#include "ui/shell/application.hpp"
#include "ui/shell/command_line.hpp"

namespace {

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace

int main(int argc, char* argv[]) {
    using macularium::ui::ProgramCommandLine;
    // Read before the window system is asked for anything: --help works without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const ProgramCommandLine line = macularium::ui::parseProgramCommandLine(arguments);
    switch (line.action) {
        case ProgramCommandLine::Action::Help:
            print(stdout, macularium::ui::programHelp());
            return 0;
        case ProgramCommandLine::Action::Version:
            print(stdout, macularium::ui::programVersion());
            return 0;
        case ProgramCommandLine::Action::Refused:
            print(stderr, QStringLiteral("macularium: %1 (macularium --help vypíše volby)\n")
                              .arg(line.error));
            return 2;
        case ProgramCommandLine::Action::Run:
            break;
    }
    QApplication qtApplication(argc, argv);
    macularium::ui::Application application;
    return application.run(line.files);
}
